// SPDX-License-Identifier: GPL-3.0-or-later
// The translation mode a user names: the built-in table or a liblouis table list.
#pragma once

#include <memory>
#include <string>

#include "core/translator.h"

namespace veltrane::translate {

inline constexpr char kBasicName[] = "basic";

// "basic" gives core::BasicTranslator; anything else is a liblouis table list
// (LouisTranslator, which throws when it cannot be used), its entries completed first
// (CompletedTableList). A table that is not found is an EBrailleTable whose reason ends with
// the installed tables of the nearest names: "...; the installed tables of the nearest names
// are en-ueb-g1.ctb and en-ueb-g2.ctb".
std::unique_ptr<core::Translator> MakeTranslator(const std::string& name);

// `tableList` with each entry that names no file but does with a table's suffix (.ctb, .utb,
// .tbl, in that order) given it: "en-ueb-g2" becomes "en-ueb-g2.ctb".
std::string CompletedTableList(const std::string& tableList);

}  // namespace veltrane::translate
