// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/colour_names.h"

#include <cctype>
#include <cstdio>
#include <cstdint>

namespace veltrane::job {
namespace {

// Turns colour text into values and back through one table of names, which both directions scan
// from the top. Parsed colours are always opaque, so a name is given back only for an opaque
// colour; any other gets the hex form, which drops its alpha.
struct Named {
  const char* Name;
  std::uint32_t Rgb;
};

// The first name of a colour is the one ColourName gives.
constexpr Named kNames[] = {
    {"black", 0x000000},  {"white", 0xFFFFFF}, {"gray", 0x808080},    {"grey", 0x808080},
    {"silver", 0xC0C0C0}, {"red", 0xFF0000},   {"maroon", 0x800000},  {"orange", 0xFFA500},
    {"yellow", 0xFFFF00}, {"gold", 0xFFD700},  {"olive", 0x808000},   {"lime", 0x00FF00},
    {"green", 0x008000},  {"teal", 0x008080},  {"cyan", 0x00FFFF},    {"aqua", 0x00FFFF},
    {"blue", 0x0000FF},   {"navy", 0x000080},  {"purple", 0x800080},  {"magenta", 0xFF00FF},
    {"fuchsia", 0xFF00FF}, {"pink", 0xFFC0CB}, {"brown", 0xA52A2A},   {"beige", 0xF5F5DC},
};

Colour FromRgb(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
          static_cast<std::uint8_t>(rgb & 0xFF), 255};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Colour> ParseColour(std::string_view text) {
  // A text that starts with # but has another length falls through to the names and matches none.
  if (text.size() == 7 && text[0] == '#') {
    std::uint32_t rgb = 0;
    for (std::size_t k = 1; k < 7; ++k) {
      const int digit = HexDigit(text[k]);
      if (digit < 0) return std::nullopt;
      // Each digit moves the earlier ones up four bits, so "#FFA500" ends as 0xFFA500 with red in
      // the third byte, where FromRgb takes it from.
      rgb = rgb * 16 + static_cast<std::uint32_t>(digit);
    }
    return FromRgb(rgb);
  }
  std::string lower;
  // std::tolower is undefined for negative values other than EOF, which a plain char of a UTF-8
  // byte can be.
  for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Named& named : kNames) {
    if (lower == named.Name) return FromRgb(named.Rgb);
  }
  return std::nullopt;
}

std::string ColourText(const Colour& colour) {
  // Seven characters and the terminating NUL fill this exactly.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.R, colour.G, colour.B);
  return text;
}

std::string ColourName(const Colour& colour) {
  for (const Named& named : kNames) {
    if (FromRgb(named.Rgb) == Colour{colour.R, colour.G, colour.B, 255} && colour.A == 255) return named.Name;
  }
  return ColourText(colour);
}

}  // namespace veltrane::job
