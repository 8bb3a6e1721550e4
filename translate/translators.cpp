// SPDX-License-Identifier: GPL-3.0-or-later
#include "translate/translators.h"

#include "translate/louis_translator.h"

namespace veltrane::translate {

std::unique_ptr<core::Translator> MakeTranslator(const std::string& name) {
  if (name == kBasicName) return std::make_unique<core::BasicTranslator>();
  return std::make_unique<LouisTranslator>(name);
}

}  // namespace veltrane::translate
