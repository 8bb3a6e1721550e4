// SPDX-License-Identifier: GPL-3.0-or-later
// The text the preview benchmarks convert.
#pragma once

#include <cstddef>
#include <string>

namespace veltrane::bench {

// Ordinary text of `cells` characters: lower-case words and blanks, one cell a character.
inline std::string Text(int cells) {
  static const std::string kWords = "the quick brown fox jumps over the lazy dog ";
  std::string text;
  while (static_cast<int>(text.size()) < cells) text += kWords;
  text.resize(static_cast<std::size_t>(cells));
  return text;
}

}  // namespace veltrane::bench
