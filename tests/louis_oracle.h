// SPDX-License-Identifier: GPL-3.0-or-later
// liblouis's own braille for a text, asked directly, so that expected rows come from liblouis
// and not from the code under test.
#pragma once

#include <liblouis.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/unicode_text.h"

namespace veltrane::test {

// The Unicode braille that liblouis writes for `text` (UTF-8) with `table`.
inline std::string LouisBraille(const std::string& table, const std::string& text) {
  const std::u32string characters = core::DecodeUtf8(text);
  std::vector<widechar> in(characters.begin(), characters.end());
  std::vector<widechar> out(8 * in.size() + 64);
  int inLength = static_cast<int>(in.size());
  int outLength = static_cast<int>(out.size());
  if (!lou_translateString(table.c_str(), in.data(), &inLength, out.data(), &outLength, nullptr,
                           nullptr, dotsIO | ucBrl)) {
    throw std::runtime_error("liblouis cannot translate with " + table);
  }
  std::string braille;
  for (int i = 0; i < outLength; ++i) core::AppendUtf8(braille, U'\u2800' + (out[i] & 0xFF));
  return braille;
}

// `pattern` with each {text} replaced by LouisBraille(table, text) and each space by the blank
// cell ⠀; braille characters stand for themselves.
inline std::string ExpandBraille(const std::string& table, const std::string& pattern) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    if (pattern[i] == '{') {
      const std::size_t close = pattern.find('}', i);
      out += LouisBraille(table, pattern.substr(i + 1, close - i - 1));
      i = close + 1;
    } else if (pattern[i] == ' ') {
      out += "\u2800";
      ++i;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

}  // namespace veltrane::test
