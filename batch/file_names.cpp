// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/file_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "core/unicode_text.h"

namespace veltrane::batch {
namespace {

// U+FFFD is on the list because DecodeUtf8 gives it for faulty bytes, so those become "_" as well.
bool IsForbidden(char32_t ch) {
  return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F) || ch == 0xFFFD ||
         std::u32string_view(U"/\\:*?\"<>|").find(ch) != std::u32string_view::npos;
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  // std::tolower needs a value in the range of unsigned char, so a byte above 0x7F must not reach
  // it as a negative char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool IsReservedOnWindows(std::string_view stem) {
  static constexpr std::array<std::string_view, 4> kDevices{"con", "prn", "aux", "nul"};
  // Windows reserves these also with any suffix ("nul.txt"): the part before the first dot.
  const std::string base = AsciiLower(stem.substr(0, stem.find('.')));
  if (std::find(kDevices.begin(), kDevices.end(), base) != kDevices.end()) return true;
  // One digit from 1 to 9 must follow: "com1" is reserved, "com0" and "com10" are not.
  return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) &&
         base[3] >= '1' && base[3] <= '9';
}

}  // namespace

std::string FileStem(std::string_view name) {
  name = name.substr(0, name.find_first_of("\r\n"));
  std::string stem;
  for (const char32_t ch : core::DecodeUtf8(name)) {
    std::string piece;
    core::AppendUtf8(piece, IsForbidden(ch) ? U'_' : ch);
    // The size is tested before the whole piece goes in, so no character is split: at 119 bytes,
    // one of two bytes ends the stem there.
    if (stem.size() + piece.size() > kMaxStemBytes) break;
    stem += piece;
  }
  const auto isTrimmed = [](char c) { return c == ' ' || c == '.'; };
  while (!stem.empty() && isTrimmed(stem.back())) stem.pop_back();
  const auto first = std::find_if_not(stem.begin(), stem.end(), isTrimmed);
  // Trimming comes after the cut, which may itself leave a space or dot at the end, and before the
  // checks below, which look at the final first character.
  stem.erase(stem.begin(), first);
  if (stem.empty()) return "label";
  if (stem.front() == '-') stem.front() = '_';
  // Without a dot, find gives npos, which insert would throw on; std::min turns it into the end.
  // So "nul.txt" becomes "nul_.txt" and "con" becomes "con_".
  if (IsReservedOnWindows(stem)) stem.insert(std::min(stem.find('.'), stem.size()), "_");
  return stem;
}

std::vector<std::string> UniqueFileNames(const std::vector<std::string>& stems,
                                         std::string_view suffix) {
  std::set<std::string> taken;  // lower-case names given so far
  std::vector<std::string> names;
  names.reserve(stems.size());
  // The plain names first, so that a stem "A-2" keeps its name even when it comes after two "A".
  std::vector<bool> plain(stems.size(), false);
  for (std::size_t k = 0; k < stems.size(); ++k) {
    // insert reports true only for the first use of a name, so later uses stay false and get a
    // number in the second pass.
    plain[k] = taken.insert(AsciiLower(stems[k] + std::string(suffix))).second;
  }
  for (std::size_t k = 0; k < stems.size(); ++k) {
    std::string name = stems[k] + std::string(suffix);
    // Runs only for names not yet settled. With stems "A", "A", "A-2", the second "A" finds "a-2"
    // taken and becomes "A-3".
    for (int number = 2; !plain[k]; ++number) {
      name = stems[k] + "-" + std::to_string(number) + std::string(suffix);
      plain[k] = taken.insert(AsciiLower(name)).second;
    }
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace veltrane::batch
