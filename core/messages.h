// Texts the program shows on its status line and in its error messages.
#pragma once

#include <string>

namespace veltrane::core {

inline constexpr char kStartedStatus[] = "Veltrane started.";
inline constexpr char kSaveCancelledStatus[] = "Save file was cancelled";
inline constexpr char kApplicationTitle[] = "Veltrane by Quorvel";

// "File : <path> saved successfully."
std::string SavedStatus(const std::string& path);

// An error's message as shown: a full stop appended when its last character has a code above
// that of the full stop, so texts ending in a letter or digit get one and texts ending in a
// quotation mark or a full stop do not.
std::string WithFullStop(const std::string& message);

}  // namespace veltrane::core
