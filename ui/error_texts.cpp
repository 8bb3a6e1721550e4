// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/error_texts.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/messages.h"
#include "core/translator.h"
#include "core/unicode_text.h"
#include "files/errors.h"
#include "plate/sign_plate.h"
#include "plate/solid_conversion.h"
#include "plate/solid_plate.h"
#include "translate/errors.h"
#include "ui/window_texts.h"

namespace veltrane::ui {
namespace {

// Turns a caught exception into one message in the window's language. ErrorMessage tries the
// error's kinds one after another by dynamic_cast; InOutText and BrailleMessage answer with an
// empty string when the error is not theirs, which sends it on to the next check. What no check
// takes ends in files::UserMessage, passed through WindowMessage. Tr looks texts up under the
// context named here, and every QT_TRANSLATE_NOOP repeats it as a literal for lupdate, so all of
// them must stay the same.
constexpr char kContext[] = "veltrane::ui::ErrorTexts";

// Gives `text` back unchanged when no installed translator has it.
QString Tr(const char* text) { return QCoreApplication::translate(kContext, text); }

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The program's own text of an input/output error, from its number; empty when what() is not
// the text that number has (an error made elsewhere with words of its own).
QString InOutText(const files::EInOutError& error) {
  struct Known {
    int Code;
    const char* English;
  };
  // Each English text does two jobs: it is compared with what() and it is the key of the
  // translation. A change of wording in the error class must be made here too, or the match fails.
  static const Known kKnown[] = {
      {2, QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "File not found")},
      {3, QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "Invalid filename")},
      {4, QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "Too many open files")},
      {5, QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "File access denied")},
      {101, QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "Disk full")},
  };
  const std::string what = error.what();
  for (const Known& known : kKnown) {
    // Number and words must both agree: code 2 with words other than "File not found" is not taken
    // here.
    if (known.Code == error.Code() && what == known.English) return Tr(known.English);
  }
  // The general form for the other numbers: code 103 matches only when what() is exactly "I/O
  // error 103".
  if (what == "I/O error " + std::to_string(error.Code())) {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "I/O error %1")).arg(error.Code());
  }
  return {};
}

// The places of characters a table has no braille for, as core::CharacterPlacesText lists them:
// "€" (U+20AC) at line 1, columns 3 and 9; "¤" (U+00A4) at line 2, column 1 and 2 more places.
QString PlacesText(const std::vector<core::CharacterPlace>& places) {
  // A vector searched in line, not a map, keeps the characters in the order of their first
  // appearance. The pointers lead into `places`, which outlives this call.
  std::vector<std::pair<char32_t, std::vector<const core::CharacterPlace*>>> characters;
  for (const core::CharacterPlace& place : places) {
    auto found = std::find_if(characters.begin(), characters.end(),
                              [&](const auto& entry) { return entry.first == place.Character; });
    // Adding an entry may move the vector's storage, so `found` is taken anew from insert.
    if (found == characters.end()) found = characters.insert(characters.end(), {place.Character, {}});
    found->second.push_back(&place);
  }
  // Joins items with commas and puts `lastJoin` before the last one: 3, 9, 12 with " and " gives
  // "3, 9 and 12". One item stands alone, and none gives an empty text.
  auto list = [](const QStringList& items, const QString& lastJoin) {
    QString text;
    for (qsizetype i = 0; i < items.size(); ++i) {
      if (i > 0) text += i + 1 == items.size() ? lastJoin : QStringLiteral(", ");
      text += items[i];
    }
    return text;
  };
  QString text;
  for (std::size_t c = 0; c < characters.size() && c < core::kShownCharacters; ++c) {
    const auto& at = characters[c].second;
    const std::size_t shown = std::min(at.size(), core::kShownPlaces);
    QStringList lines;
    for (std::size_t p = 0; p < shown;) {
      QStringList columns;
      const std::size_t line = at[p]->Line;
      for (; p < shown && at[p]->Line == line; ++p) columns.push_back(QString::number(at[p]->Column));
      const QString joined = list(columns, Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", " and ")));
      lines.push_back(columns.size() == 1
                          ? Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "line %1, column %2")).arg(line).arg(joined)
                          : Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "line %1, columns %2")).arg(line).arg(joined));
    }
    if (c > 0) text += Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "; "));
    // Both values go into one arg call: a percent sign and digit inside the character's name is
    // then not taken for a place marker, as it could be with chained calls.
    text += Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "%1 at %2"))
                .arg(FromUtf8(core::CharacterName(characters[c].first)),
                     list(lines, Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", ", and "))));
    // `shown` is at most at.size(), so the unsigned difference cannot wrap. One and many have
    // texts of their own, and zero adds nothing.
    if (const std::size_t more = at.size() - shown; more == 1) {
      text += Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", " and 1 more place"));
    } else if (more > 1) {
      text += Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", " and %1 more places")).arg(more);
    }
  }
  // Counts different characters, not places: with a limit of 3, five characters end in "; and 2
  // more characters".
  if (characters.size() > core::kShownCharacters) {
    const std::size_t more = characters.size() - core::kShownCharacters;
    text += more == 1 ? Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "; and 1 more character"))
                      : Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "; and %1 more characters")).arg(more);
  }
  return text;
}

// The braille side's errors, the table's name and liblouis's reason as they come.
QString BrailleMessage(const std::exception& error) {
  if (const auto* undefined = dynamic_cast<const core::EUndefinedCharacters*>(&error)) {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "The braille table %1 has no braille for %2"))
        .arg(FromUtf8(undefined->Table()), PlacesText(undefined->Places()));
  }
  if (const auto* table = dynamic_cast<const translate::EBrailleTable*>(&error)) {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "The braille table \"%1\" cannot be used: %2"))
        .arg(FromUtf8(core::PrintableText(table->Table())), FromUtf8(core::PrintableText(table->Reason())));
  }
  if (const auto* missing = dynamic_cast<const translate::ETablesMissing*>(&error)) {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts",
                                "The braille tables are missing: the folder %1 does not exist; install liblouis-data"))
        .arg(FromUtf8(missing->Folder()));
  }
  if (const auto* eight = dynamic_cast<const translate::EEightDotCell*>(&error)) {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts",
                                "The braille table %1 writes %2 with dot 7 or 8, which a six-dot plate cannot hold"))
        .arg(FromUtf8(eight->Table()), FromUtf8(core::CharacterName(eight->Character())));
  }
  // Empty tells ErrorMessage that this is none of the braille kinds.
  return {};
}

}  // namespace

QString ErrorMessage(const std::exception& error) {
  // Standard containers throw length_error when asked for more than their max_size, so it is
  // reported like a failed allocation.
  if (dynamic_cast<const std::bad_alloc*>(&error) || dynamic_cast<const std::length_error*>(&error)) {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "Out of memory"));
  }
  if (const auto* io = dynamic_cast<const files::EInOutError*>(&error)) {
    const QString text = InOutText(*io);
    // An error with words of its own leaves this block and goes through the checks below.
    if (!text.isEmpty()) {
      // The system's reason stays as the C library words it.
      if (io->HasPath() && io->ErrorNumber() != 0) {
        return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "%1: \"%2\": %3"))
            .arg(text, FromUtf8(io->Path()), QString::fromLocal8Bit(std::strerror(io->ErrorNumber())));
      }
      // Without a path and number, the reason the error carries as text is used if there is one.
      if (!io->SystemText().empty()) {
        return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "%1: %2")).arg(text, FromUtf8(io->SystemText()));
      }
      return text;
    }
  }
  if (const QString braille = BrailleMessage(error); !braille.isEmpty()) return braille;
  if (dynamic_cast<const plate::ENoBrailleCells*>(&error)) {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "There is nothing to print: the text gives no braille cells"));
  }
  if (dynamic_cast<const plate::ENoPrintText*>(&error)) {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts",
                                "There is no print text for the sign: it needs letters to raise above the braille"));
  }
  // The count has one fixed decimal, while the limit drops trailing zeros: 12,345,678 facets show
  // as "12.3", and a limit of 2,500,000 would show as "2.5".
  if (const auto* facets = dynamic_cast<const plate::ETooManyShownFacets*>(&error)) {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts",
                                "The plate has %1 million facets, more than the %2 million the window shows: take "
                                "fewer cells, or write it with veltrane-cli"))
        .arg(QString::number(static_cast<double>(facets->Facets()) / 1e6, 'f', 1),
             QString::number(static_cast<double>(plate::kMaxShownFacets) / 1e6, 'g', 6));
  }
  if (const auto* missing = dynamic_cast<const files::EFileNotFound*>(&error)) {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "File not found: \"%1\"")).arg(FromUtf8(missing->FileName()));
  }
  if (const auto* open = dynamic_cast<const files::EFOpenError*>(&error)) {
    // strerror answers in the locale's encoding, hence fromLocal8Bit, while the path is read as
    // UTF-8.
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::ErrorTexts", "Cannot open file \"%1\". %2"))
        .arg(FromUtf8(open->FullPath()), QString::fromLocal8Bit(std::strerror(open->ErrorNumber())));
  }
  return WindowMessage(FromUtf8(files::UserMessage(error)));
}

}  // namespace veltrane::ui
