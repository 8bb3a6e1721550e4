// SPDX-License-Identifier: GPL-3.0-or-later
// The sign rules: the program's table is the one in doc/sign-rules.md, the sign builder's ADA
// limits are its rows, and the check's verdicts fall on the right side of every bound.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "plate/plate_options.h"
#include "plate/sign_options.h"
#include "rules/plate_check.h"
#include "rules/sign_rules.h"

namespace veltrane::rules {
namespace {

using Row = std::tuple<std::string, std::string, std::string, std::string, std::string>;

// Only the space character is stripped, so a tab or carriage return stays part of the text. Inner
// spaces are kept.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Blank cells must leave here: with nothing found, first is npos, and substr would throw on such
  // a start.
  if (first == std::string::npos) return {};
  // Both positions are inclusive, hence the + 1: for " a b " first is 1 and last is 3, which gives
  // three characters.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The rows of the doc's table: standard, figure, least, most, section.
std::set<Row> DocRows() {
  std::ifstream in(std::string(VELTRANE_SOURCE_DIR) + "/doc/sign-rules.md");
  // A non-fatal check, since gtest's ASSERT macros need a void function. Without the file the set
  // comes back empty, and the caller then also reports each of the program's rows as missing.
  EXPECT_TRUE(in) << "doc/sign-rules.md not found";
  std::set<Row> rows;
  std::string line;
  bool inTable = false;
  while (std::getline(in, line)) {
    // rfind with position 0 is a prefix test. Lines above this header are passed over, so the
    // header must keep this exact spelling for any row to be read.
    if (line.rfind("| standard |", 0) == 0) {
      inTable = true;
      continue;
    }
    // The separator under the header also starts with a pipe and would otherwise be taken for a
    // row.
    if (!inTable || line.rfind("|---", 0) == 0) continue;
    // The first line that doesn't start with a pipe ends the table, so a blank line in its middle
    // would cut off the rows below it, and later tables in the doc are not read.
    if (line.empty() || line[0] != '|') break;
    std::vector<std::string> cells;
    // The leading pipe is dropped so that cells[0] is the standard and not an empty cell. The
    // closing pipe adds no cell either, as getline finds nothing after it.
    std::stringstream fields(line.substr(1));
    std::string cell;
    while (std::getline(fields, cell, '|')) cells.push_back(Trimmed(cell));
    // Five cells are compared, but a row needs at least one more column after them. The
    // expectation lets the loop run on, so the test below it must skip short rows before they are
    // indexed.
    EXPECT_GE(cells.size(), 6u) << line;
    if (cells.size() < 6) continue;
    // A set would swallow a repeated row silently; the flag returned by insert brings it to light.
    EXPECT_TRUE(rows.insert({cells[0], cells[1], cells[2], cells[3], cells[4]}).second) << "twice: " << line;
  }
  return rows;
}

// Rows are compared as text, so bounds and sections in the doc must match the program's output
// character for character. Looking up each set in the other reports every stray row by name, where
// comparing the sets whole would only say that they differ.
TEST(SignRules, TheDocsTableIsTheProgramsTable) {
  std::set<Row> code;
  for (const Standard& standard : Standards()) {
    for (const Rule& rule : standard.Rules) {
      code.insert({standard.Name, FigureName(rule.What), BoundText(rule.Least), BoundText(rule.Most), rule.Section});
    }
  }
  const std::set<Row> doc = DocRows();
  for (const Row& row : code) {
    EXPECT_TRUE(doc.count(row)) << "not in doc/sign-rules.md: " << std::get<0>(row) << " | " << std::get<1>(row)
                                << " | " << std::get<2>(row) << " | " << std::get<3>(row) << " | "
                                << std::get<4>(row);
  }
  for (const Row& row : doc) {
    EXPECT_TRUE(code.count(row)) << "not in the program: " << std::get<0>(row) << " | " << std::get<1>(row)
                                 << " | " << std::get<2>(row) << " | " << std::get<3>(row) << " | "
                                 << std::get<4>(row);
  }
}

// The bound of the ADA's rule for `figure`, least or most.
double AdaBound(Figure figure, bool most) {
  // The first rule for the figure decides. The standard is dereferenced unchecked, so "ada" has to
  // stay a known name.
  for (const Rule& rule : FindStandard("ada")->Rules) {
    if (rule.What == figure) return (most ? rule.Most : rule.Least).Value;
  }
  // The failure is recorded but doesn't stop the test, so the 0 returned here goes on into the
  // caller's comparison.
  ADD_FAILURE() << FigureName(figure) << " has no ADA rule";
  return 0;
}

TEST(SignRules, TheSignBuildersLimitsAreTheAdaRows) {
  EXPECT_EQ(plate::kMinSignLetterHeight, AdaBound(Figure::LetterHeight, false));
  EXPECT_EQ(plate::kMaxSignLetterHeight, AdaBound(Figure::LetterHeight, true));
  // The builder holds the stroke limit as a fraction of the height and the rule holds it in
  // percent, hence the factor of 100.
  EXPECT_EQ(plate::kMaxStrokeRatio * 100, AdaBound(Figure::LetterStroke, true));
  EXPECT_EQ(plate::kMinLetterGap, AdaBound(Figure::LetterSpacing, false));
  // The two spacing bounds differ in unit: the least is in millimetres, the most is a number of
  // strokes.
  EXPECT_EQ(plate::kMaxGapStrokes, AdaBound(Figure::LetterSpacing, true));
  EXPECT_EQ(plate::kMinLetterDepth, AdaBound(Figure::LetterRelief, false));
  EXPECT_EQ(plate::kMinBrailleGap, AdaBound(Figure::BrailleDistance, false));
}

// A plate inside every rule of every standard but the ones a case moves: ADA-sized letters on
// dots that every standard's ranges hold.
PlateMeasures Inside() {
  // The values sit where the ranges overlap. A dot pitch of 2.5 is the top of ADA's range, the
  // bottom of DIN's and the one value California takes; a cell pitch of 6.6 is DIN's upper limit.
  // Changing one here can upset cases of other standards.
  PlateMeasures m;
  m.DotDiameter = 1.55;
  m.DotHeight = 0.65;
  m.DotPitch = 2.5;
  m.CellPitch = 6.6;
  m.LinePitch = 10.1;
  // In order: height, stroke, spacing, relief, distance to the braille. The stroke leaves room for
  // cases that shrink the letter: at a height of 15.999 the ADA limit is still about 2.4, so only
  // the height rule fails.
  m.Letters = LetterMeasures{20, 2.2, 3.5, 1.2, 10};
  m.Grade = Contraction::Full;
  return m;
}

// One change to the plate from Inside and the verdict expected for the figure it moves. Other
// rules are expected to stay ok, so a change must not push a second figure out of its range.
struct VerdictCase {
  const char* Standard;
  Figure What;
  // A plain function pointer, so the lambdas assigned to it can't capture anything.
  void (*Move)(PlateMeasures&);
  bool Ok;
};

// Two statements in a body are joined by a semicolon; a comma outside parentheses would split the
// macro's argument.
#define MOVE(body) [](PlateMeasures& m) { body; }

// Figures are expected to be judged as shown, to three decimals: 1.6004 passes a limit of 1.6,
// while 1.4994 fails one of 1.5. Limits that hang on another figure use Inside's values unless the
// case moves both. Infinite spacing must pass, although four strokes of 2.2 mm would be 8.8 mm.
const VerdictCase kVerdicts[] = {
    {"ada", Figure::DotDiameter, MOVE(m.DotDiameter = 1.5), true},
    {"ada", Figure::DotDiameter, MOVE(m.DotDiameter = 1.4994), false},  // shown as 1.499
    {"ada", Figure::DotDiameter, MOVE(m.DotDiameter = 1.6004), true},   // shown as 1.6
    {"ada", Figure::DotDiameter, MOVE(m.DotDiameter = 1.601), false},
    {"ada", Figure::DotHeight, MOVE(m.DotHeight = 0.599), false},
    {"ada", Figure::DotHeight, MOVE(m.DotHeight = 0.9), true},
    {"ada", Figure::DotPitch, MOVE(m.DotPitch = 2.3), true},
    {"ada", Figure::DotPitch, MOVE(m.DotPitch = 2.501), false},
    {"ada", Figure::CellPitch, MOVE(m.CellPitch = 6.099), false},
    {"ada", Figure::CellPitch, MOVE(m.CellPitch = 7.6), true},
    {"ada", Figure::LinePitch, MOVE(m.LinePitch = 10.2), true},
    {"ada", Figure::LinePitch, MOVE(m.LinePitch = 10.201), false},
    {"ada", Figure::LetterHeight, MOVE(m.Letters->Height = 15.999), false},
    {"ada", Figure::LetterHeight, MOVE(m.Letters->Height = 51), true},
    // 15 % of a 20 mm I is 3 mm.
    {"ada", Figure::LetterStroke, MOVE(m.Letters->Stroke = 3), true},
    {"ada", Figure::LetterStroke, MOVE(m.Letters->Stroke = 3.001), false},
    {"ada", Figure::LetterSpacing, MOVE(m.Letters->Spacing = 3.2), true},
    {"ada", Figure::LetterSpacing, MOVE(m.Letters->Spacing = 3.199), false},
    // Four strokes of 2.5 mm are 10 mm.
    {"ada", Figure::LetterSpacing, MOVE(m.Letters->Stroke = 2.5; m.Letters->Spacing = 10), true},
    {"ada", Figure::LetterSpacing, MOVE(m.Letters->Stroke = 2.5; m.Letters->Spacing = 10.001), false},
    {"ada", Figure::LetterSpacing, MOVE(m.Letters->Spacing = std::numeric_limits<double>::infinity()), true},
    {"ada", Figure::LetterRelief, MOVE(m.Letters->Relief = 0.799), false},
    {"ada", Figure::BrailleDistance, MOVE(m.Letters->BrailleDistance = 9.5), true},
    {"ada", Figure::BrailleDistance, MOVE(m.Letters->BrailleDistance = 9.499), false},
    {"ada", Figure::BrailleGrade, MOVE(m.Grade = Contraction::Partial), false},
    {"ada", Figure::BrailleGrade, MOVE(m.Grade = Contraction::Unknown), false},
    {"ada", Figure::BrailleGrade, MOVE(m.Grade = Contraction::None), false},
    {"california", Figure::DotPitch, MOVE(m.DotPitch = 2.5), true},
    {"california", Figure::DotPitch, MOVE(m.DotPitch = 2.499), false},
    {"california", Figure::DotPitch, MOVE(m.DotPitch = 2.501), false},
    {"california", Figure::CellPitch, MOVE(m.CellPitch = 7.6), true},
    {"california", Figure::CellPitch, MOVE(m.CellPitch = 7.599), false},
    {"california", Figure::LetterHeight, MOVE(m.Letters->Height = 15.999), false},
    {"australia", Figure::CellPitch, MOVE(m.CellPitch = 6.0), true},
    {"australia", Figure::CellPitch, MOVE(m.CellPitch = 7.001), false},
    {"australia", Figure::LinePitch, MOVE(m.LinePitch = 11), true},
    {"australia", Figure::LinePitch, MOVE(m.LinePitch = 9.999), false},
    {"australia", Figure::LetterHeight, MOVE(m.Letters->Height = 15), true},
    {"australia", Figure::LetterHeight, MOVE(m.Letters->Height = 55.001), false},
    {"australia", Figure::LetterStroke, MOVE(m.Letters->Stroke = 1.999), false},
    {"australia", Figure::LetterStroke, MOVE(m.Letters->Stroke = 7), true},
    {"australia", Figure::LetterSpacing, MOVE(m.Letters->Spacing = 2), true},
    {"australia", Figure::LetterSpacing, MOVE(m.Letters->Spacing = 1.999), false},
    {"australia", Figure::LetterRelief, MOVE(m.Letters->Relief = 0.8), false},
    {"australia", Figure::LetterRelief, MOVE(m.Letters->Relief = 1.501), false},
    {"australia", Figure::BrailleDistance, MOVE(m.Letters->BrailleDistance = 8), true},
    {"australia", Figure::BrailleDistance, MOVE(m.Letters->BrailleDistance = 7.999), false},
    {"din", Figure::DotHeight, MOVE(m.DotHeight = 0.5), true},
    {"din", Figure::DotHeight, MOVE(m.DotHeight = 0.701), false},
    {"din", Figure::DotPitch, MOVE(m.DotPitch = 2.7), true},
    {"din", Figure::DotPitch, MOVE(m.DotPitch = 2.499), false},
    {"din", Figure::CellPitch, MOVE(m.CellPitch = 6.601), false},
    {"din", Figure::LinePitch, MOVE(m.LinePitch = 10.8), true},
    {"din", Figure::BrailleGrade, MOVE(m.Grade = Contraction::None), true},
};

#undef MOVE

class Verdicts : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdicts, FallOnTheRightSideOfTheBound) {
  const VerdictCase& c = GetParam();
  const Standard* standard = FindStandard(c.Standard);
  ASSERT_NE(standard, nullptr);
  PlateMeasures m = Inside();
  // DIN asks for uncontracted braille, so Inside's full contraction would fail in each DIN case.
  // These adjustments come before Move so that a case moving the same figure has the last word.
  if (std::string(c.Standard) == "din") m.Grade = Contraction::None;
  if (std::string(c.Standard) == "california") m.CellPitch = 7.6;  // prescribed, no range
  c.Move(m);
  const CheckReport report = CheckAgainst(*standard, m);
  // Without this flag a standard that lost its rule for the figure would pass unnoticed, as the
  // loop would have nothing to compare.
  bool seen = false;
  for (const RuleVerdict& verdict : report.Verdicts) {
    if (verdict.What == c.What) {
      seen = true;
      EXPECT_EQ(verdict.Ok, c.Ok) << verdict.Line;
    } else {
      EXPECT_TRUE(verdict.Ok) << "a rule the case does not move: " << verdict.Line;
    }
  }
  EXPECT_TRUE(seen) << FigureName(c.What);
  // Since the other rules are expected to hold, the whole report must be ok exactly when the moved
  // figure is.
  EXPECT_EQ(report.AllOk(), c.Ok);
}

INSTANTIATE_TEST_SUITE_P(JustInsideAndOutside, Verdicts, ::testing::ValuesIn(kVerdicts));

TEST(SignRules, ASignsReportReadsRuleByRule) {
  PlateMeasures m = Inside();
  m.DotHeight = 0.75;
  m.CellPitch = 7.6;
  // These give the derived limits in the text below: 15 % of 16.004 is 2.4006, shown as 2.401, and
  // four strokes of 2.174 are 8.696. Relief and braille distance lie right on their lower bounds,
  // which count as ok.
  m.Letters = LetterMeasures{16.004, 2.174, 3.5, 0.8, 9.5};
  // The single failure behind "1 of 11": five dot sizes, five letter figures and the grade.
  m.Grade = Contraction::Partial;
  const CheckReport report = CheckAgainst(*FindStandard("ada"), m);
  std::string text;
  for (const RuleVerdict& verdict : report.Verdicts) text += verdict.Line + "\n";
  text += report.Summary + "\n";
  EXPECT_EQ(text,
            "Dot diameter 1.55 mm: ok (ADA Table 703.3.1: 1.5 to 1.6 mm)\n"
            "Dot height 0.75 mm: ok (ADA Table 703.3.1: 0.6 to 0.9 mm)\n"
            "Dot pitch 2.5 mm: ok (ADA Table 703.3.1: 2.3 to 2.5 mm)\n"
            "Cell pitch 7.6 mm: ok (ADA Table 703.3.1: 6.1 to 7.6 mm)\n"
            "Line pitch 10.1 mm: ok (ADA Table 703.3.1: 10 to 10.2 mm)\n"
            "Letter height 16.004 mm: ok (ADA 703.2.5: 16 to 51 mm)\n"
            "Letter stroke 2.174 mm: ok (ADA 703.2.6: at most 15 % of the height, 2.401 mm)\n"
            "Letter spacing 3.5 mm: ok (ADA 703.2.7: 3.2 mm to 4 strokes, 8.696 mm)\n"
            "Letter relief 0.8 mm: ok (ADA 703.2.1: at least 0.8 mm)\n"
            "Braille distance 9.5 mm: ok (ADA 703.3.2: at least 9.5 mm)\n"
            "Braille grade partly contracted: outside (ADA 703.3.1: contracted)\n"
            "Checked against US ADA 2010 §703: 1 of 11 rules outside.\n");
}

TEST(SignRules, APlateOfBrailleAloneMeetsOnlyTheBrailleRules) {
  PlateMeasures m = Inside();
  // With no letters their rules give no verdict at all, neither ok nor outside, which leaves six
  // of the eleven.
  m.Letters.reset();
  m.Grade = Contraction::None;
  const CheckReport report = CheckAgainst(*FindStandard("din"), m);
  ASSERT_EQ(report.Verdicts.size(), 6u);
  EXPECT_TRUE(report.AllOk());
  EXPECT_EQ(report.Summary, "Checked against DIN 32986 and DIN 32976: 6 rules, all ok.");
  // Only the number is checked here; uncontracted braille would fail ADA's grade rule.
  EXPECT_EQ(CheckAgainst(*FindStandard("ada"), m).Verdicts.size(), 6u);  // five sizes and the grade
}

// The presets measured as the dot mesh builds them: each meets the standards it is made for.
struct PresetCase {
  const char* Preset;
  const char* Standard;
  Contraction Grade;
  // Compared as a sequence, so the figures must be listed in the order the report gives its
  // verdicts. Empty means that every rule is met.
  std::vector<Figure> Outside;
};

TEST(SignRules, ThePresetsMeetTheirStandards) {
  const std::vector<PresetCase> cases = {
      {"ada", "ada", Contraction::Full, {}},
      {"ada", "california", Contraction::Full, {}},
      {"california", "california", Contraction::Full, {}},
      {"australia", "australia", Contraction::Full, {}},
      {"australia", "ada", Contraction::Full, {Figure::LinePitch}},
      {"ada", "australia", Contraction::Full, {Figure::CellPitch}},
      {"marburg", "din", Contraction::None, {}},
      {"marburg", "ada", Contraction::None, {Figure::DotHeight, Figure::CellPitch, Figure::BrailleGrade}},
      {"nls", "ada", Contraction::Full, {Figure::DotDiameter, Figure::DotHeight}},
  };
  for (const PresetCase& c : cases) {
    plate::PlateOptions options;
    // Only the sizes are replaced and the other options keep their defaults. The preset's name
    // must exist, since the result is dereferenced directly.
    options.Size = *plate::FindSizePreset(c.Preset);
    const CheckReport report = CheckAgainst(*FindStandard(c.Standard), MeasurePlate(options, c.Grade));
    std::vector<Figure> outside;
    for (const RuleVerdict& verdict : report.Verdicts) {
      if (!verdict.Ok) outside.push_back(verdict.What);
    }
    EXPECT_EQ(outside, c.Outside) << c.Preset << " against " << c.Standard;
  }
}

TEST(SignRules, TheDotIsMeasuredAsBuilt) {
  plate::PlateOptions options;
  options.Size.DotDiameter = 1.5;
  options.Size.DotHeight = 0.6;
  for (const plate::DotShape shape : {plate::DotShape::Dome, plate::DotShape::Cone}) {
    options.Shape = shape;
    const PlateMeasures m = MeasurePlate(options, Contraction::Full);
    // The sizes are worked out from the built dot, so they may differ from the options by rounding
    // error.
    EXPECT_NEAR(m.DotDiameter, 1.5, 1e-6);
    EXPECT_NEAR(m.DotHeight, 0.6, 1e-6);
    // 1.5 and 0.6 are ADA's lower bounds, so this also demands that a rounding error just below a
    // bound doesn't turn the verdict.
    EXPECT_TRUE(CheckAgainst(*FindStandard("ada"), m).AllOk());
  }
}

}  // namespace
}  // namespace veltrane::rules
