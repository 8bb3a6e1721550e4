// SPDX-License-Identifier: GPL-3.0-or-later
// The translation mode a user names: the built-in table or a liblouis table list.
#pragma once

#include <memory>
#include <string>

#include "core/translator.h"

namespace veltrane::translate {

inline constexpr char kBasicName[] = "basic";

// "basic" gives core::BasicTranslator; anything else is a liblouis table list
// (LouisTranslator, which throws when it cannot be used).
std::unique_ptr<core::Translator> MakeTranslator(const std::string& name);

}  // namespace veltrane::translate
