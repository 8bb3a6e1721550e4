// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/translator.h"

namespace veltrane::core {

Translation Translator::Translate(std::string_view text) const {
  Translation translation;
  for (;;) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    translation.Lines.emplace_back();
    if (!line.empty()) TranslateLine(line, translation.Lines.back(), translation.Undefined);
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return translation;
}

void BasicTranslator::TranslateLine(std::string_view text, TranslatedLine& line,
                                    std::u32string& /*undefined*/) const {
  auto add = [&line](std::uint8_t code) {
    TranslatedCell cell;
    TranslateCharacter(code, cell.Cell);
    cell.Space = cell.Cell == BrailleCell{};
    line.push_back(cell);
  };
  // UTF-8 keeps ASCII characters as their own bytes and writes every other character with bytes
  // of 128 and more, which place nothing: walking the bytes is walking the characters.
  for (const char ch : text) {
    const auto c = static_cast<std::uint8_t>(ch);
    if (c >= 'a' && c <= 'z') {
      add(c);
    } else if (c >= 'A' && c <= 'Z') {
      add(CapitalSign);
      add(c);
    } else if (c >= '0' && c <= '9') {
      add(NumberSign);
      add(c);
    } else if (c <= 64) {
      add(c);
    }
  }
}

}  // namespace veltrane::core
