#include "core/messages.h"

#include "core/unicode_text.h"

namespace veltrane::core {

std::string SavedStatus(const std::string& path) {
  return "File : " + path + " saved successfully.";
}

std::string UndefinedCharactersWarning(const std::string& table,
                                       const std::u32string& characters) {
  constexpr std::size_t kShown = 8;
  std::string text = "Not in the braille table " + table + ": ";
  for (std::size_t i = 0; i < characters.size() && i < kShown; ++i) {
    if (i > 0) text += ", ";
    text += CharacterName(characters[i]);
  }
  if (characters.size() > kShown) {
    text += " and " + std::to_string(characters.size() - kShown) + " more";
  }
  text += characters.size() == 1 ? "; the plate holds the table's escape for it"
                                  : "; the plate holds the table's escape for them";
  return text;
}

std::string WithFullStop(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

}  // namespace veltrane::core
