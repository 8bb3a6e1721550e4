// SPDX-License-Identifier: GPL-3.0-or-later
#include "translate/unicode_properties.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "core/unicode_text.h"

namespace veltrane::translate {
namespace {

// Normalizes text to composed characters and sorts characters into letters, digits, dashes and
// spaces, through utf8proc. NfcCharacters decodes and re-encodes its input before normalizing,
// then decodes the result; the class tests each rest on the one general category looked up here.
utf8proc_category_t Category(char32_t ch) {
  return utf8proc_category(static_cast<utf8proc_int32_t>(ch));
}

}  // namespace

std::u32string NfcCharacters(std::string_view text) {
  // utf8proc takes only valid UTF-8: every broken sequence is U+FFFD first.
  std::string valid;
  valid.reserve(text.size());
  for (const char32_t ch : core::DecodeUtf8(text)) core::AppendUtf8(valid, ch);
  utf8proc_uint8_t* normal = nullptr;
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(valid.data()),
                   static_cast<utf8proc_ssize_t>(valid.size()), &normal,
                   static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  // utf8proc allocates the result with malloc. Owning it before the length is checked frees it on
  // each way out; on failure the pointer is null and nothing is freed.
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(normal, &std::free);
  if (length == UTF8PROC_ERROR_NOMEM) throw std::bad_alloc();
  if (length < 0) return core::DecodeUtf8(valid);  // not reached: the text is valid UTF-8
  return core::DecodeUtf8(
      std::string_view(reinterpret_cast<const char*>(normal), static_cast<std::size_t>(length)));
}

char32_t LowerCase(char32_t ch) {
  return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(ch)));
}

bool IsLetter(char32_t ch) {
  const utf8proc_category_t c = Category(ch);
  // Both ranges rely on the order of utf8proc's enum: LU, LL, LT, LM, LO, then MN, MC, ME. A
  // combining diaeresis (MN) thus counts as part of a word.
  return (c >= UTF8PROC_CATEGORY_LU && c <= UTF8PROC_CATEGORY_LO) ||
         (c >= UTF8PROC_CATEGORY_MN && c <= UTF8PROC_CATEGORY_ME);
}

bool IsDigit(char32_t ch) { return Category(ch) == UTF8PROC_CATEGORY_ND; }

// U+2011 is itself in category PD, so the category alone would let it through.
bool IsDash(char32_t ch) { return ch != U'\u2011' && Category(ch) == UTF8PROC_CATEGORY_PD; }

bool IsSpaceSeparator(char32_t ch) { return Category(ch) == UTF8PROC_CATEGORY_ZS; }

}  // namespace veltrane::translate
