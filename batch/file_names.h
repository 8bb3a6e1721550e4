// SPDX-License-Identifier: GPL-3.0-or-later
// File names for the labels of a batch saved one file each: names any file system and any
// shell can hold, none the same as another.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltrane::batch {

// The longest stem a label's file name gets, in bytes (the name then has room for a number and
// a suffix within the 255 bytes of a file name).
inline constexpr std::size_t kMaxStemBytes = 120;

// A file name stem from a label's name (or text): its first line; each character that a file
// name cannot hold on Linux, Windows or a FAT stick (/ \ : * ? " < > |, control characters, bytes
// that are not UTF-8) as "_"; spaces and dots at either end dropped; a "-" at the start (read as
// an option) as "_"; cut to kMaxStemBytes at a character's end; a name Windows reserves (CON,
// NUL, COM1, ..., also before a dot) with "_" after that name; "label" when nothing is left.
std::string FileStem(std::string_view name);

// The file names of `stems` with `suffix` (".3mf"): each stem as it is, the second and later
// uses of a stem (letter case aside, as case-blind file systems see them) numbered "-2", "-3",
// ... and a number also skipped where a stem of that form exists already.
std::vector<std::string> UniqueFileNames(const std::vector<std::string>& stems,
                                         std::string_view suffix);

}  // namespace veltrane::batch
