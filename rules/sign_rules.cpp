// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/sign_rules.h"

#include <cstdio>

namespace veltrane::rules {
namespace {

constexpr Bound Mm(double value) { return {value, Unit::Millimetres}; }
// The unit of an open end has no effect: BoundMm and BoundText test for kOpen before they look at
// it.
constexpr Bound NoLeast() { return {-kOpen, Unit::Millimetres}; }
constexpr Bound NoMost() { return {kOpen, Unit::Millimetres}; }
// Grades are numbers, 2 for contracted and 1 for uncontracted; BoundText and CheckAgainst both
// draw the line at 2.
constexpr Bound Contracted() { return {2, Unit::Grade}; }
constexpr Bound Uncontracted() { return {1, Unit::Grade}; }

// The braille figures of one table of sizes.
std::vector<Rule> BrailleRules(Bound dotLeast, Bound dotMost, Bound heightLeast, Bound heightMost,
                               Bound pitchLeast, Bound pitchMost, Bound cellLeast, Bound cellMost,
                               Bound lineLeast, Bound lineMost, const std::string& section) {
  // The ten bounds share one type, so the compiler won't notice two of them swapped: they go in
  // pairs, least then most, in the order of the figures here.
  return {{Figure::DotDiameter, dotLeast, dotMost, section},
          {Figure::DotHeight, heightLeast, heightMost, section},
          {Figure::DotPitch, pitchLeast, pitchMost, section},
          {Figure::CellPitch, cellLeast, cellMost, section},
          {Figure::LinePitch, lineLeast, lineMost, section}};
}

// The raised letters of the ADA's 703.2 and 703.3.2, with the sections as `prefix` numbers them.
void AddAdaLetters(std::vector<Rule>& rules, const std::string& prefix) {
  // The prefix goes straight before the number: "11B-" gives "11B-703.2.5", an empty one
  // "703.2.5".
  rules.push_back({Figure::LetterHeight, Mm(16), Mm(51), prefix + "703.2.5"});
  rules.push_back({Figure::LetterStroke, NoLeast(), {15, Unit::PercentOfHeight}, prefix + "703.2.6"});
  // The two ends differ in unit: with a stroke of 2.5 mm the gap may be 3.2 to 10 mm.
  rules.push_back({Figure::LetterSpacing, Mm(3.2), {4, Unit::Strokes}, prefix + "703.2.7"});
  rules.push_back({Figure::LetterRelief, Mm(0.8), NoMost(), prefix + "703.2.1"});
  rules.push_back({Figure::BrailleDistance, Mm(9.5), NoMost(), prefix + "703.3.2"});
  // Both ends are the same, as a grade has no range; the check and its text read `Least`.
  rules.push_back({Figure::BrailleGrade, Contracted(), Contracted(), prefix + "703.3.1"});
}

// The order in which standards are added is the order Standards() lists them in, and the order of
// the rules is that of the verdicts. Of the three texts, the first is the key for FindStandard,
// the second goes into the summary and the third into each verdict's line.
std::vector<Standard> MakeStandards() {
  std::vector<Standard> standards;

  Standard ada{"ada", "US ADA 2010 §703", "ADA", {}};
  ada.Rules = BrailleRules(Mm(1.5), Mm(1.6), Mm(0.6), Mm(0.9), Mm(2.3), Mm(2.5), Mm(6.1), Mm(7.6), Mm(10),
                           Mm(10.2), "Table 703.3.1");
  AddAdaLetters(ada.Rules, "");
  standards.push_back(std::move(ada));

  // California prescribes the largest of the ADA's pitches, with no range.
  Standard california{"california", "California CBC 11B-703", "California", {}};
  // Equal ends accept a single value to the thousandth: a dot pitch of 2.5 passes, 2.499 is
  // outside, and RangeText shows just "2.5 mm".
  california.Rules = BrailleRules(Mm(1.5), Mm(1.6), Mm(0.6), Mm(0.9), Mm(2.5), Mm(2.5), Mm(7.6), Mm(7.6),
                                  Mm(10), Mm(10.2), "Table 11B-703.3.1");
  AddAdaLetters(california.Rules, "11B-");
  standards.push_back(std::move(california));

  // No grade rule here, so the contraction of the braille has no part in the verdict. The stroke
  // is bounded in millimetres, whatever the letter height.
  Standard australia{"australia", "Australia NCC and AS 1428, ABA braille", "Australia", {}};
  australia.Rules = BrailleRules(Mm(1.5), Mm(1.6), Mm(0.6), Mm(0.9), Mm(2.3), Mm(2.5), Mm(6.0), Mm(7.0),
                                 Mm(10.0), Mm(11.0), "ABA signage");
  australia.Rules.push_back({Figure::LetterHeight, Mm(15), Mm(55), "NCC D3.6"});
  australia.Rules.push_back({Figure::LetterStroke, Mm(2), Mm(7), "NCC D3.6"});
  australia.Rules.push_back({Figure::LetterSpacing, Mm(2), NoMost(), "NCC D3.6"});
  australia.Rules.push_back({Figure::LetterRelief, Mm(1), Mm(1.5), "NCC D3.6"});
  australia.Rules.push_back({Figure::BrailleDistance, Mm(8), NoMost(), "NCC D3.6"});
  standards.push_back(std::move(australia));

  // From Marburg Medium, the smallest size permitted, to the large size signs use.
  Standard din{"din", "DIN 32986 and DIN 32976", "DIN", {}};
  din.Rules = BrailleRules(Mm(1.5), Mm(1.6), Mm(0.5), Mm(0.7), Mm(2.5), Mm(2.7), Mm(6.0), Mm(6.6), Mm(10.0),
                           Mm(10.8), "32976");
  // There are no letter rules in this set, so a sign is judged by the same six rules as a plate of
  // braille alone.
  din.Rules.push_back({Figure::BrailleGrade, Uncontracted(), Uncontracted(), "32986"});
  standards.push_back(std::move(din));
  return standards;
}

}  // namespace

const std::vector<Standard>& Standards() {
  // Built on the first call and kept until the program ends, so the pointers FindStandard returns
  // stay valid.
  static const std::vector<Standard> standards = MakeStandards();
  return standards;
}

// Compares the whole name, case included; an unknown name gives null, which the caller has to test
// for.
const Standard* FindStandard(std::string_view name) {
  for (const Standard& standard : Standards()) {
    if (standard.Name == name) return &standard;
  }
  return nullptr;
}

// Names are in lower case for use within a sentence; CheckAgainst capitalises them at the start of
// a line.
std::string FigureName(Figure figure) {
  switch (figure) {
    case Figure::DotDiameter: return "dot diameter";
    case Figure::DotHeight: return "dot height";
    case Figure::DotPitch: return "dot pitch";
    case Figure::CellPitch: return "cell pitch";
    case Figure::LinePitch: return "line pitch";
    case Figure::LetterHeight: return "letter height";
    case Figure::LetterStroke: return "letter stroke";
    case Figure::LetterSpacing: return "letter spacing";
    case Figure::LetterRelief: return "letter relief";
    case Figure::BrailleDistance: return "braille distance";
    case Figure::BrailleGrade: return "braille grade";
  }
  return {};
}

// Prints three decimals, then strips trailing zeros and a bare point: 1.500 becomes "1.5" and
// 10.000 becomes "10", the point stopping the loop before the zero of the ten. A tiny negative
// such as -0.0001 would end as "-0" and is given as "0".
std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string BoundText(const Bound& bound) {
  // An open end has no text of its own; RangeText words it with "at least" or "at most" on the
  // other end.
  if (bound.Value == kOpen || bound.Value == -kOpen) return {};
  switch (bound.In) {
    case Unit::Millimetres: return Number(bound.Value) + " mm";
    case Unit::PercentOfHeight: return Number(bound.Value) + " % of the height";
    case Unit::Strokes: return Number(bound.Value) + " strokes";
    case Unit::Grade: return bound.Value >= 2 ? "contracted" : "uncontracted";
  }
  return {};
}

}  // namespace veltrane::rules
