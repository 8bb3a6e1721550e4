// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_texts.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/messages.h"
#include "plate/plate_writers.h"

namespace veltrane::ui {
namespace {

// Must stay equal to the context written out in each QT_TRANSLATE_NOOP below. The translation
// tools read the literal there, while the lookup at run time uses this constant; if the two
// differ, the texts stay in English.
constexpr char kContext[] = "veltrane::ui::WindowTexts";

// Qt returns the source text itself when no translation is installed, which is how an English
// window ends up with the CLI's wording. Each text passed here also needs a QT_TRANSLATE_NOOP
// around its literal, or the translation tools do not find it.
QString Tr(const char* text) { return QCoreApplication::translate(kContext, text); }

// The source texts are the CLI's own, checked here so that they cannot drift apart.
constexpr char kStarted[] = QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Veltrane started.");
constexpr char kSaveCancelled[] =
    QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Save file was cancelled");
constexpr char kPartFiles[] = QT_TRANSLATE_NOOP(
    "veltrane::ui::WindowTexts",
    "STL keeps no colours: the plate and the raised part are two files that line up when loaded "
    "together (load the second as a part of the first).");
// Compared at compile time, so a change of wording in core/ or plate/ stops the build until the
// copy here, and with it the key of its translation, is changed too.
static_assert(std::string_view(kStarted) == core::kStartedStatus);
static_assert(std::string_view(kSaveCancelled) == core::kSaveCancelledStatus);
static_assert(std::string_view(kPartFiles) == plate::kPartFilesNote);

// One sentence of a status line at `at`: when `pattern` matches there, its translation with the
// captured parts for %1, %2, ... and `at` moved past it.
bool TranslateAt(const QString& status, qsizetype& at, const QString& pattern, const QString& translated,
                 QString& out) {
  // The match must begin exactly at `at`, not somewhere after it. On a failure neither `at` nor
  // `out` has changed, so a caller can try one pattern after another from the same place.
  const QRegularExpression expression(pattern);
  const QRegularExpressionMatch match =
      expression.match(status, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
  if (!match.hasMatch()) return false;
  QString text = translated;
  // Each arg() call fills the lowest-numbered marker left, so group 1 goes to %1 and group 2 to %2
  // wherever the translation puts them. The markers in the text must therefore be as many as the
  // groups in the pattern.
  for (int i = 1; i <= expression.captureCount(); ++i) text = text.arg(match.captured(i));
  out += text;
  at = match.capturedEnd();
  return true;
}

// The ways a solid plate or a sign is built, after its size: "; plate and raised part apart".
void TranslateWays(const QString& status, qsizetype& at, QString& out) {
  // Takes the phrases in whatever order they come. Each match moves `at` forward, so the loop ends
  // at the first text that is none of the three.
  for (bool more = true; more;) {
    more = TranslateAt(status, at, QStringLiteral("; plate and raised part apart"),
                       Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "; plate and raised part apart")), out) ||
           TranslateAt(status, at, QStringLiteral("; standing upright on a foot"),
                       Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "; standing upright on a foot")), out) ||
           TranslateAt(status, at, QStringLiteral("; tilted back 75 degrees on a foot"),
                       Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "; tilted back 75 degrees on a foot")),
                       out);
  }
}

// A value's name ("Dot diameter") as the window names it.
QString ValueName(const QString& name) {
  // Qt hands back the source text when a context does not know it, so a result equal to `name`
  // counts as not found and the next context is tried. The UTF-8 bytes are held in a variable
  // because the pointer passed to translate() must stay valid through the loop.
  const QByteArray utf8 = name.toUtf8();
  for (const char* context : {"veltrane::ui::PlateFields", "veltrane::ui::SignChoices"}) {
    const QString shown = QCoreApplication::translate(context, utf8.constData());
    if (shown != name) return shown;
  }
  return name;
}

// Two groups, the size without its unit and the facet count. A pattern that begins with this piece
// has them as %1 and %2, and its own groups start at %3.
const QString kSize = QStringLiteral("([0-9.]+ x [0-9.]+ x [0-9.]+) mm, ([0-9]+) facets");
// Here the unit is inside the group, so translations write %3 alone where they write "%1 mm" for a
// size. The character set also admits an exponent, as in "1e-05 mm".
const QString kMm = QStringLiteral("([0-9.e+-]+ mm)");

// A rule's figure as the check's lines begin with it: "Dot diameter".
QString FigureText(rules::Figure figure) {
  // There is no default, so that a compiler which checks switches over enums can point out a
  // figure added without its text. A value outside the enum gives an empty string.
  switch (figure) {
    case rules::Figure::DotDiameter: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Dot diameter"));
    case rules::Figure::DotHeight: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Dot height"));
    case rules::Figure::DotPitch: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Dot pitch"));
    case rules::Figure::CellPitch: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Cell pitch"));
    case rules::Figure::LinePitch: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Line pitch"));
    case rules::Figure::LetterHeight: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Letter height"));
    case rules::Figure::LetterStroke: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Letter stroke"));
    case rules::Figure::LetterSpacing: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Letter spacing"));
    case rules::Figure::LetterRelief: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Letter relief"));
    case rules::Figure::BrailleDistance:
      return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Braille distance"));
    case rules::Figure::BrailleGrade: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Braille grade"));
  }
  return {};
}

QString GradeText(rules::Contraction grade) {
  switch (grade) {
    case rules::Contraction::None: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "uncontracted"));
    case rules::Contraction::Partial:
      return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "partly contracted"));
    case rules::Contraction::Full: return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "contracted"));
    // Leaves the switch for the text below it, which a value outside the enum gets as well.
    case rules::Contraction::Unknown: break;
  }
  return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "not stated by the table"));
}

// The beginning of a verdict's line: the figure and what was measured, "Dot height 0.4 mm".
QString VerdictText(const rules::RuleVerdict& verdict, const rules::PlateMeasures& measures) {
  // The grade is tested first because it is shown in words taken from the measures, not as a
  // length. For the other figures an empty Millimetres means that nothing could be measured.
  QString shown;
  if (verdict.What == rules::Figure::BrailleGrade) {
    shown = GradeText(measures.Grade);
  } else if (verdict.Millimetres) {
    shown = Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "%1 mm"))
                .arg(QString::fromStdString(rules::Number(*verdict.Millimetres)));
  } else {
    shown = Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "not measured (no word has two letters)"));
  }
  // Both parts are filled in by one arg() call, so nothing inside the first is taken for a marker
  // of the second. A translation may also swap their order.
  return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "%1 %2")).arg(FigureText(verdict.What), shown);
}

}  // namespace

// Chooses by the standard's Name. One that is not listed here shows its own Title untranslated, so
// a new standard works before it has a translation.
QString StandardTitle(const rules::Standard& standard) {
  // The standards' own names and numbers stay; the words around them are translated.
  if (standard.Name == "australia") {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Australia NCC and AS 1428, ABA braille"));
  }
  if (standard.Name == "california") {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "California CBC 11B-703"));
  }
  if (standard.Name == "din") return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "DIN 32986 and DIN 32976"));
  if (standard.Name == "ada") return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "US ADA 2010 §703"));
  return QString::fromStdString(standard.Title);
}

std::string CheckStatusText(const rules::Standard& standard, const rules::PlateMeasures& measures,
                            const rules::CheckReport& report) {
  // Holds the beginnings of the lines of failed verdicts, in the report's order. Its size is the
  // number of rules outside, and whether it is empty picks the sentence.
  QStringList outside;
  for (const rules::RuleVerdict& verdict : report.Verdicts) {
    if (!verdict.Ok) outside.push_back(VerdictText(verdict, measures));
  }
  const QString title = StandardTitle(standard);
  const QString count = QString::number(report.Verdicts.size());
  if (outside.isEmpty()) {
    // The leading space is added outside the translated text, so that a translation cannot lose
    // the gap after the sentence before it.
    return (QLatin1Char(' ') +
            Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Checked against %1: %2 rules, all ok.")).arg(title, count))
        .toStdString();
  }
  // With 5 verdicts of which 2 failed, %2 is 2, %3 is 5 and %4 is the two beginnings joined by ";
  // ". All four are filled in one pass, so text inside one is not searched for markers.
  return (QLatin1Char(' ') +
          Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Checked against %1: %2 of %3 rules outside: %4."))
              .arg(title, QString::number(outside.size()), count,
                   outside.join(Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "; ")))))
      .toStdString();
}

QString StartedStatus() { return Tr(kStarted); }

QString SaveCancelledStatus() { return Tr(kSaveCancelled); }

QString SavedStatus(const QString& path) {
  return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "File : %1 saved successfully.")).arg(path);
}

QString PartFilesNote() { return Tr(kPartFiles); }

// The singular has a text of its own for each noun, and every other number, zero included, takes
// the plural. The counts are worded first and then put into the sentence, which keeps the number
// of sentences at two.
QString SheetStatusText(std::size_t labels, std::size_t plates, std::size_t beds) {
  const QString labelCount = labels == 1 ? Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "1 label"))
                                         : Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "%1 labels")).arg(labels);
  const QString plateCount = plates == 1 ? Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "1 plate"))
                                         : Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "%1 plates")).arg(plates);
  const QString bedCount = beds == 1 ? Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "1 bed"))
                                     : Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "%1 beds")).arg(beds);
  // Plates are named only when their number differs from that of the labels: 3 labels, 3 plates
  // and 1 bed give "Sheet: 3 labels on 1 bed."
  if (plates != labels) {
    return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Sheet: %1, %2 on %3."))
        .arg(labelCount, plateCount, bedCount);
  }
  return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Sheet: %1 on %2.")).arg(labelCount, bedCount);
}

std::string WarningText(const std::string& warning) {
  const QString text = QString::fromStdString(warning);
  QString shown;
  qsizetype at = 0;
  // The $ makes the pattern reach the end of the warning, so one with more text after the bed's
  // size is not translated by half. When it does not match, `shown` is still empty and takes the
  // warning as it came.
  if (!TranslateAt(text, at, QStringLiteral("the plate is (.+), larger than the bed \\((.+)\\)$"),
                   Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "the plate is %1, larger than the bed (%2)")),
                   shown)) {
    shown = text;
  }
  return Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Warning: %1.")).arg(shown).toStdString();
}

QString LeftBedFilesWarning(const std::vector<std::string>& left) {
  // `left` must not be empty, since front() and back() are undefined on an empty vector. With one
  // file both give the same name, and only `first` is used.
  const QString first = QString::fromStdString(left.front()), last = QString::fromStdString(left.back());
  QString text;
  if (left.size() == 1) {
    text = Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts",
                                "the file \"%1\" of an earlier sheet of more beds is left as it was: it is not "
                                "part of this sheet"))
               .arg(first);
  } else if (left.size() == 2) {
    text = Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts",
                                "the files \"%1\" and \"%2\" of an earlier sheet of more beds are left as they "
                                "were: they are not part of this sheet"))
               .arg(first, last);
  } else {
    // The count goes in first and takes %1, which leaves %2 and %3 for the two names. The names go
    // in last and together, so a percent sign in a file name is not read as a marker. Four files
    // are shown as "the 4 files", with only the first and last named.
    text = Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts",
                                "the %1 files \"%2\" to \"%3\" of an earlier sheet of more beds are left as "
                                "they were: they are not part of this sheet"))
               .arg(left.size())
               .arg(first, last);
  }
  return QLatin1Char(' ') + Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Warning: %1.")).arg(text);
}

// Works from left to right: `at` is how far the status has been read and `out` what has been
// translated up to there. A status that does not begin with the conversion's sentence is returned
// untouched.
QString WindowStatus(const std::string& status) {
  const QString text = QString::fromStdString(status);
  QString out;
  qsizetype at = 0;
  if (!TranslateAt(text, at, QStringLiteral("Text converted in ([0-9]+) cols and ([0-9]+) rows\\."),
                   Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Text converted in %1 cols and %2 rows.")),
                   out)) {
    return text;
  }
  // The space before the sentence belongs to the pattern and to the translation, as `at` stands
  // right after the full stop of the first sentence. A status has one of the two sizes or neither,
  // and with neither the rest is copied.
  if (TranslateAt(text, at, QStringLiteral(" Solid plate ") + kSize,
                  Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", " Solid plate %1 mm, %2 facets")), out)) {
    TranslateWays(text, at, out);
  } else if (TranslateAt(text, at, QStringLiteral(" Sign ") + kSize + QStringLiteral("; letters ") + kMm +
                                       QStringLiteral(" high, stroke ") + kMm,
                         Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts",
                                              " Sign %1 mm, %2 facets; letters %3 high, stroke %4")),
                         out)) {
    // The gap is optional, so the result is not looked at: without it `at` stays put. It has to be
    // tried before the ways, because it stands before them in the line.
    TranslateAt(text, at, QStringLiteral(", gap ") + kMm,
                Tr(QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", ", gap %1")), out);
    TranslateWays(text, at, out);
  }
  // Whatever was not recognised follows in its own words, including the full stop after the size,
  // which the patterns leave out.
  return out + text.mid(at);
}

// Tries the known sentences in turn and rebuilds the first that fits the whole message. "Dot
// diameter 0.05 mm is less than 0.1 mm: no printer makes a feature that small." loses its full
// stop, splits into "Dot diameter", "0.05 mm" and "0.1 mm", has the name translated by ValueName,
// and gets the full stop back.
QString WindowMessage(const QString& message) {
  // The plate's checks, as plate/ words them for veltrane-cli; the values' names translated.
  struct Known {
    // A regular expression read as Latin-1, so parentheses that belong to the sentence are escaped
    // here but not in Translation.
    const char* Pattern;
    const char* Translation;
    bool FirstIsName;  // the first part is a value's name ("Dot diameter")
  };
  // Each row needs as many markers as its pattern has groups, in the same order. Where the flag is
  // false the name is part of the sentence and is translated with it.
  static const Known kKnown[] = {
      {"(.+) must be a number of millimetres",
       QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "%1 must be a number of millimetres"), true},
      {"(.+) must be zero or more, not (.+)",
       QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "%1 must be zero or more, not %2"), true},
      {"(.+) must be more than zero, not (.+)",
       QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "%1 must be more than zero, not %2"), true},
      {"(.+?) (\\S+ mm) is less than (\\S+ mm): no printer makes a feature that small",
       QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "%1 %2 is less than %3: no printer makes a feature that small"),
       true},
      {"(.+?) (\\S+ mm) is less than (\\S+ mm): a thinner plate does not hold together",
       QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "%1 %2 is less than %3: a thinner plate does not hold together"),
       true},
      {"Corner radius (\\S+ mm) is more than the margin allows: at most (\\S+ mm)",
       QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Corner radius %1 is more than the margin allows: at most %2"),
       false},
      {"Hole diameter (\\S+ mm) does not fit: this plate has no room for a hole",
       QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Hole diameter %1 does not fit: this plate has no room for a hole"),
       false},
      {"Hole diameter (\\S+ mm) is too large for this plate: at most (\\S+ mm)",
       QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "Hole diameter %1 is too large for this plate: at most %2"),
       false},
      {"Letter height (\\S+ mm) is less than (\\S+ mm), the least that prints as letters",
       QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts",
                         "Letter height %1 is less than %2, the least that prints as letters"),
       false},
      {"Letter height (\\S+ mm) is more than (\\S+ mm), the most the ADA allows for tactile characters "
       "\\(16 to 51 mm\\)",
       QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts",
                         "Letter height %1 is more than %2, the most the ADA allows for tactile characters "
                         "(16 to 51 mm)"),
       false},
      {"Letter height (\\S+ mm) is below the ADA minimum of (\\S+ mm) for tactile characters",
       QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts",
                         "Letter height %1 is below the ADA minimum of %2 for tactile characters"),
       false},
      {"Letter depth (\\S+ mm) is less than (\\S+ mm), the least the ADA allows for raised characters",
       QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts",
                         "Letter depth %1 is less than %2, the least the ADA allows for raised characters"),
       false},
      {"(.+?) (\\S+ mm) is more than (\\S+ mm)",
       QT_TRANSLATE_NOOP("veltrane::ui::WindowTexts", "%1 %2 is more than %3"), true},
  };
  QString text = message;
  const bool fullStop = text.endsWith(QLatin1Char('.'));
  if (fullStop) text.chop(1);
  for (const Known& known : kKnown) {
    // Anchored at both ends, which keeps similar rows apart: the short "is more than" row must end
    // at "mm", so it cannot take the longer letter height sentence that goes on after the figure.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(QString::fromLatin1(known.Pattern)));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) continue;
    QString shown = Tr(known.Translation);
    for (int i = 1; i <= pattern.captureCount(); ++i) {
      const QString part = match.captured(i);
      shown = shown.arg(i == 1 && known.FirstIsName ? ValueName(part) : part);
    }
    return fullStop ? shown + QLatin1Char('.') : shown;
  }
  // Returns the message and not `text`, which may have lost its full stop.
  return message;
}

}  // namespace veltrane::ui
