// SPDX-License-Identifier: GPL-3.0-or-later
// liblouis tables as translation modes. Every expected row below was worked out from the rules
// of the braille code concerned (and agrees with liblouis's own lou_translate tool):
//   UEB: capital sign ⠠ (dot 6); numeric indicator ⠼ (3456), digits 1..0 as a..j; grade 2
//     wordsigns "the" ⠮, "it" ⠭ (x), "world" ⠸⠺ (456 + w), groupsigns "er" ⠻, "en" ⠢, "st" ⠌;
//     a lone "b" would read "but", so it takes the grade 1 symbol indicator ⠰ (56); acute
//     accent ⠘⠌ (45, 34) before its letter.
//   German: no capital sign; "st" ⠾ (23456) and ß ⠮ (2346) in uncontracted braille too; ü ⠳
//     (1256), ch ⠹ (1456); number sign ⠼ as in UEB.
//   French: capital sign ⠨ (46); digits in Antoine notation, number sign ⠠ (6) and 4 ⠹ (1456),
//     2 ⠣ (126).
//   Spanish: capital sign ⠨, ñ ⠻ (12456). Portuguese: ç ⠯ (12346), ã ⠜ (345).
#include "translate/louis_translator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/braille_text.h"
#include "core/layout.h"
#include "formats/ascii_stl.h"
#include "plate/tiles_conversion.h"
#include "plate/part_library.h"
#include "scene/scene_object.h"
#include "louis_oracle.h"
#include "test_support.h"
#include "translate/braille_tables.h"
#include "translate/offered_tables.h"
#include "translate/errors.h"
#include "translate/translators.h"
#include "job_support.h"

namespace veltrane::translate {
namespace {

using core::WrapMode;

std::vector<std::string> Rows(
    const core::Translator& translator, const std::string& text, WrapMode wrap, int cols,
    core::UndefinedCharacters undefined = core::UndefinedCharacters::Refuse) {
  core::LayoutState state;
  state.ColLength = cols;
  core::PlacedCells cells;
  const core::Translation translation = translator.Translate(text, undefined);
  const auto divider = translator.Divider(translation);
  core::LayOutLines(
      state, translation.Lines, wrap,
      [&cells](const core::PlacedCell& cell) { cells.push_back(cell); }, divider.get());
  return core::UnicodeBrailleRows(cells);
}

struct TableCase {
  const char* Name;
  std::string Text;
  const char* Table;
  WrapMode Wrap;
  int Cols;
  std::vector<std::string> Rows;
};

void PrintTo(const TableCase& c, std::ostream* out) { *out << c.Name; }

class TableTranslationTest : public testing::TestWithParam<TableCase> {};

TEST_P(TableTranslationTest, GivesTheRowsOfTheBrailleCode) {
  const TableCase& c = GetParam();
  const LouisTranslator translator(c.Table);
  EXPECT_EQ(Rows(translator, c.Text, c.Wrap, c.Cols), c.Rows);
}

constexpr WrapMode kCells = WrapMode::Cells;
constexpr WrapMode kWords = WrapMode::Words;

const TableCase kTables[] = {
    {"UebGrade2Sign", "Hello World 42", "en-ueb-g2.ctb", kCells, 20, {"⠠⠓⠑⠇⠇⠕⠀⠠⠸⠺⠀⠼⠙⠃"}},
    {"UebGrade1", "Hello World 42", "en-ueb-g1.ctb", kCells, 20, {"⠠⠓⠑⠇⠇⠕⠀⠠⠺⠕⠗⠇⠙⠀⠼⠙⠃"}},
    {"TableList", "Hi", "unicode.dis,en-ueb-g2.ctb", kCells, 10, {"⠠⠓⠊"}},
    {"UebAccentedLetter", "café", "en-ueb-g2.ctb", kCells, 10, {"⠉⠁⠋⠘⠌⠑"}},
    {"GermanWritesNoCapitalSign", "Hello World 42", "de-g1.ctb", kCells, 20,
     {"⠓⠑⠇⠇⠕⠀⠺⠕⠗⠇⠙⠀⠼⠙⠃"}},
    {"GermanStAndSharpS", "Straße 5", "de-g1.ctb", kCells, 20, {"⠾⠗⠁⠮⠑⠀⠼⠑"}},
    {"FrenchNumber", "42", "fr-bfu-g2.ctb", kCells, 10, {"⠠⠹⠣"}},
    {"SpanishCapitalAndEnye", "Año", "es-g1.ctb", kCells, 10, {"⠨⠁⠻⠕"}},
    {"PortugueseCedillaAndTilde", "ação", "pt-pt-g1.utb", kCells, 10, {"⠁⠯⠜⠕"}},
    // Layout with a table: words are found from the characters the cells came from.
    {"WordWrapOfContractedWords", "the cat sat", "en-ueb-g2.ctb", kWords, 5, {"⠮⠀⠉⠁⠞", "⠎⠁⠞"}},
    // The space where the row breaks leaves no blank at the next row's start.
    {"CellWrapOfTheSame", "the cat sat", "en-ueb-g2.ctb", kCells, 5, {"⠮⠀⠉⠁⠞", "⠎⠁⠞"}},
    // A word longer than a row is divided with the hyphen ⠤.
    {"WordLongerThanARow", "a braille", "en-ueb-g1.ctb", kWords, 4, {"⠁", "⠃⠗⠁⠤", "⠊⠇⠇⠑"}},
    {"TabSeparatesWords", "x\ty", "en-ueb-g1.ctb", kWords, 2, {"⠭", "⠽"}},
    {"EmptyLine", "a\n\nb", "en-ueb-g2.ctb", kCells, 10, {"⠁", "", "⠰⠃"}},
    {"CrLf", "it\r\nis", "en-ueb-g2.ctb", kCells, 10, {"⠭", "⠊⠎"}},
    {"EightDotTableWithSixDotCells", "hi", "en-us-comp8.ctb", kCells, 10, {"⠓⠊"}},
    // The README's two examples: UEB groupsigns er ⠻ and en ⠢; German ü ⠳ and ch ⠹.
    {"ReadmeUebSign", "Emergency exit", "en-ueb-g2.ctb", kWords, 12, {"⠠⠑⠍⠻⠛⠢⠉⠽", "⠑⠭⠊⠞"}},
    {"ReadmeGermanLabel", "Küche 2", "de-g2.ctb", kCells, 10, {"⠅⠳⠹⠑⠀⠼⠃"}},
};
INSTANTIATE_TEST_SUITE_P(Tables, TableTranslationTest, testing::ValuesIn(kTables),
                         [](const auto& p) { return std::string(p.param.Name); });

// A no-break space joins the words on each side of it.
TEST(LouisTranslator, MarksSpacesFromWhatTheCellsCameFrom) {
  const core::Translation t = LouisTranslator("en-ueb-g1.ctb").Translate("a b\u00A0c");
  ASSERT_EQ(t.Lines.size(), 1u);
  std::vector<bool> spaces;
  for (const core::TranslatedCell& cell : t.Lines[0]) spaces.push_back(cell.Space);
  EXPECT_EQ(spaces, (std::vector<bool>{false, true, false, false, false}));
}

struct UndefinedCase {
  const char* Name;
  const char* Table;
  std::string Text;
  std::vector<core::CharacterPlace> Places;
  std::string Without;    // the text with those characters left out
  bool SilentInLiblouis;  // liblouis alone writes the table's undefined cell, as for U+10FFFD
};

void PrintTo(const UndefinedCase& c, std::ostream* out) { *out << c.Name; }

class UndefinedCharacterTest : public testing::TestWithParam<UndefinedCase> {};

// Every character the table does not define is found, also where the table's own `undefined`
// rule writes a blank or an ordinary cell for it: refused with its places, or left out.
TEST_P(UndefinedCharacterTest, IsRefusedWithItsPlacesOrLeftOut) {
  const UndefinedCase& c = GetParam();
  if (c.SilentInLiblouis) {
    ASSERT_EQ(test::LouisBraille(c.Table, "\u263A"), test::LouisBraille(c.Table, "\U0010FFFD"))
        << "liblouis alone writes the undefined cell for it, without a word";
  }
  const LouisTranslator translator(c.Table);
  try {
    translator.Translate(c.Text);
    ADD_FAILURE() << "no error";
  } catch (const core::EUndefinedCharacters& error) {
    EXPECT_EQ(error.Places(), c.Places);
  }
  const core::Translation left = translator.Translate(c.Text, core::UndefinedCharacters::LeaveOut);
  EXPECT_EQ(left.Undefined, c.Places);
  std::vector<std::string> expected;
  for (std::size_t start = 0;;) {
    const std::size_t lf = c.Without.find('\n', start);
    expected.push_back(test::LouisBraille(c.Table, c.Without.substr(start, lf - start)));
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  EXPECT_EQ(Rows(translator, c.Text, kCells, 20, core::UndefinedCharacters::LeaveOut), expected);
}

const UndefinedCase kUndefined[] = {
    // Tables without an undefined rule: liblouis would write its escape '\x20ac'.
    {"EscapeOfATable", "en-us-g2.ctb", "\u20AC5", {{U'\u20AC', 1, 1}}, "5", false},
    {"EachPlaceOnEachLine", "en-ueb-g2.ctb", "a\u2603b\n\u2603\U0001F600c",
     {{U'\u2603', 1, 2}, {U'\u2603', 2, 1}, {U'\U0001F600', 2, 2}}, "ab\nc", false},
    {"ZeroCharacter", "en-ueb-g2.ctb", std::string("a\0b", 3), {{U'\0', 1, 2}}, "ab", false},
    // Tables whose undefined rule writes a blank (0) or a cell of their own (26, 35, ...).
    {"FrenchBlank", "fr-bfu-g2.ctb", "\u263A ok", {{U'\u263A', 1, 1}}, " ok", true},
    {"CzechCell", "cs-g1.ctb", "a\u263A", {{U'\u263A', 1, 2}}, "a", true},
    {"Danish", "da-dk-g16.ctb", "a\u263A", {{U'\u263A', 1, 2}}, "a", true},
    {"Hungarian", "hu-hu-g1.ctb", "a\u263A", {{U'\u263A', 1, 2}}, "a", true},
    {"Bulgarian", "bg.utb", "a\u263A", {{U'\u263A', 1, 2}}, "a", true},
    {"Finnish", "fi.utb", "a\u263A", {{U'\u263A', 1, 2}}, "a", true},
    {"Chinese", "zhcn-g1.ctb", "a\u263A", {{U'\u263A', 1, 2}}, "a", true},
    {"Norwegian", "no-no-g0.utb", "a\u263A", {{U'\u263A', 1, 2}}, "a", true},
};
INSTANTIATE_TEST_SUITE_P(Tables, UndefinedCharacterTest, testing::ValuesIn(kUndefined),
                         [](const auto& p) { return std::string(p.param.Name); });

// Text pasted from systems that send letters and accents apart is brought to Normalization Form
// C first: the table's own letter, as liblouis writes it for the precomposed text.
TEST(LouisTranslator, TranslatesTheTextInNormalizationFormC) {
  struct Case {
    const char* Table;
    std::string Decomposed, Composed;
  };
  for (const Case& c : {Case{"de-g2.ctb", "Mu\u0308ller", "M\u00FCller"},
                        Case{"en-ueb-g2.ctb", "cafe\u0301", "caf\u00E9"},
                        Case{"fr-bfu-g2.ctb", "e\u0301le\u0300ve", "\u00E9l\u00E8ve"}}) {
    SCOPED_TRACE(c.Decomposed);
    const LouisTranslator translator(c.Table);
    EXPECT_EQ(Rows(translator, c.Decomposed, kCells, 20),
              (std::vector<std::string>{test::LouisBraille(c.Table, c.Composed)}));
  }
}

TEST(LouisTranslator, RefusesCellsWithDotSevenOrEight) {
  const LouisTranslator translator("en-us-comp8.ctb");
  try {
    translator.Translate("ok Hi");
    FAIL() << "no error";
  } catch (const EEightDotCell& error) {
    EXPECT_STREQ(error.what(),
                 "The braille table en-us-comp8.ctb writes \"H\" (U+0048) with dot 7 or 8, "
                 "which a six-dot plate cannot hold");
  }
}

struct BadTableCase {
  const char* Name;
  std::string Table;      // "@" stands for the test's folder
  const char* Message;    // likewise
};

void PrintTo(const BadTableCase& c, std::ostream* out) { *out << c.Name; }

class BadTableTest : public testing::TestWithParam<BadTableCase> {};

std::string Expand(std::string text, const std::string& folder) {
  for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, folder);
  return text;
}

TEST_P(BadTableTest, IsAnErrorNamingTheTable) {
  test::TempDir dir;
  test::WriteFile(dir / "broken.ctb", "include no-such-part.cti\nlowercase a 1\n");
  test::WriteFile(dir / "bad-opcode.ctb", "nosuchopcode a 1\n");
  try {
    MakeTranslator(Expand(GetParam().Table, dir.Path().string()));
    FAIL() << "no error";
  } catch (const EBrailleTable& error) {
    EXPECT_EQ(error.what(), Expand(GetParam().Message, dir.Path().string()));
  }
}

const BadTableCase kBadTables[] = {
    {"Unknown", "xx-none.ctb",
     "The braille table \"xx-none.ctb\" cannot be used: Cannot resolve table 'xx-none.ctb'"},
    {"UnknownInAList", "unicode.dis,xx-none.ctb",
     "The braille table \"unicode.dis,xx-none.ctb\" cannot be used: Cannot resolve table "
     "'xx-none.ctb'"},
    {"MissingInclude", "@/broken.ctb",
     "The braille table \"@/broken.ctb\" cannot be used: Cannot resolve table "
     "'no-such-part.cti'"},
    {"UnknownOpcode", "@/bad-opcode.ctb",
     "The braille table \"@/bad-opcode.ctb\" cannot be used: @/bad-opcode.ctb:1: error: opcode "
     "'nosuchopcode' not defined."},
    {"Empty", "", "The braille table \"\" cannot be used: no table named"},
};
INSTANTIATE_TEST_SUITE_P(Tables, BadTableTest, testing::ValuesIn(kBadTables),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST(MakeTranslator, BasicIsTheBuiltInTable) {
  const auto basic = MakeTranslator("basic");
  EXPECT_EQ(basic->Name(), "basic");
  EXPECT_EQ(Rows(*basic, "A1", kCells, 10), (std::vector<std::string>{"⠠⠁⠼⠁"}));
  EXPECT_EQ(MakeTranslator("en-ueb-g2.ctb")->Name(), "en-ueb-g2.ctb");
}

// The plate of a table's cells is the plate of the same cells from the built-in table: texts
// whose UEB grade 1 braille is what the built-in table writes give the same file (rows that need
// no division, which the built-in table does not mark).
TEST(LouisTranslator, PlateEqualsTheBuiltInPlateOfTheSameCells) {
  plate::PartLibrary parts(test::DataDir());
  const LouisTranslator ueb("en-ueb-g1.ctb");
  for (const std::string text : {"Hello world", "Hi, you!\nHi"}) {
    SCOPED_TRACE(text);
    std::string plates[2];
    for (int mode = 0; mode < 2; ++mode) {
      scene::TGLScene scene;
      scene::TGLMaterialLibrary materials;
      plate::ConversionState state;
      state.ColLength = 12;
      std::string status;
      plate::ConvertText(state, {&scene.Objects(), &materials, nullptr, &parts}, text,
                         {mode == 0 ? nullptr : &ueb, WrapMode::Cells}, status);
      plates[mode] = formats::AsciiStlText(test::TilesJob(state.FreeForms));
    }
    EXPECT_GT(plates[0].size(), 1000u);
    EXPECT_TRUE(plates[0] == plates[1]) << "the table's plate differs from the built-in one";
  }
}

TEST(InstalledTables, ListTheTablesWithTheirMetadata) {
  const std::vector<TableInfo> tables = InstalledTables();
  const TableInfo* ueb = nullptr;
  for (const TableInfo& table : tables) {
    if (table.File == "en-ueb-g2.ctb") ueb = &table;
    EXPECT_FALSE(table.DisplayName.empty()) << table.File;
  }
  ASSERT_NE(ueb, nullptr);
  EXPECT_EQ(ueb->Language, "en");
  EXPECT_EQ(ueb->Grade, "2");
  EXPECT_EQ(ueb->Contraction, "full");
  EXPECT_EQ(ueb->DisplayName, "Unified English contracted braille");
  EXPECT_EQ(GradeText(*ueb), "grade 2");
  EXPECT_TRUE(std::is_sorted(tables.begin(), tables.end(),
                             [](const auto& a, const auto& b) { return a.File < b.File; }));
}

// Whether liblouis itself writes a cell with dot 7 or 8 for `text` with `table`.
bool LouisWritesEightDots(const std::string& table, const std::string& text) {
  for (const char32_t ch : core::DecodeUtf8(test::LouisBraille(table, text))) {
    if ((ch - U'\u2800') & 0xC0) return true;
  }
  return false;
}

// One list for the selector, "Other table…" and --list-tables: Basic and the popular tables in
// the selector's order and names, the other installed tables once each, and the tables that
// write dot 7 or 8 last and marked, also those whose metadata does not say so.
TEST(OfferedTables, ListThePopularTablesFirstAndTheEightDotTablesLast) {
  const std::vector<OfferedTable> tables = OfferedTables();
  const std::vector<std::pair<std::string, std::string>> head{
      {"basic", "Basic"},
      {"en-ueb-g1.ctb", "English UEB grade 1"},
      {"en-ueb-g2.ctb", "English UEB grade 2"},
      {"de-g1.ctb", "German grade 1"},
      {"de-g2.ctb", "German grade 2"},
      {"fr-bfu-comp6.utb", "French grade 1"},
      {"fr-bfu-g2.ctb", "French grade 2"},
      {"es-g1.ctb", "Spanish grade 1"},
      {"es-g2.ctb", "Spanish grade 2"},
      {"it-it-comp6.utb", "Italian grade 1"},
      {"nl-NL-g0.utb", "Dutch grade 1"},
      {"pt-pt-g1.utb", "Portuguese grade 1"},
      {"da-dk-g16.ctb", "Danish grade 1"},
      {"no-no-g0.utb", "Norwegian grade 1"},
      {"cs-g1.ctb", "Czech grade 1"}};
  ASSERT_GT(tables.size(), head.size());
  for (std::size_t i = 0; i < head.size(); ++i) {
    EXPECT_EQ(tables[i].File, head[i].first);
    EXPECT_EQ(tables[i].Name, head[i].second);
    EXPECT_TRUE(tables[i].Popular);
    EXPECT_FALSE(tables[i].EightDot);
  }
  EXPECT_EQ(PopularTables().size(), head.size());
  std::set<std::string> files;
  bool eightDotSeen = false;
  for (const OfferedTable& table : tables) {
    EXPECT_TRUE(files.insert(table.File).second) << table.File << " twice";
    EXPECT_FALSE(table.Name.empty()) << table.File;
    if (eightDotSeen) EXPECT_TRUE(table.EightDot) << table.File << " after an 8-dot table";
    eightDotSeen = eightDotSeen || table.EightDot;
  }
  auto find = [&tables](const std::string& file) {
    return std::find_if(tables.begin(), tables.end(),
                        [&file](const OfferedTable& t) { return t.File == file; });
  };
  ASSERT_NE(find("en-us-g2.ctb"), tables.end()) << "a table without metadata the window offers";
  // Marked by metadata and by what liblouis writes for capitals.
  for (const char* file : {"de-de-comp8.ctb", "Es-Es-G0.utb"}) {
    const auto table = find(file);
    ASSERT_NE(table, tables.end()) << file;
    EXPECT_TRUE(table->EightDot) << file;
    EXPECT_TRUE(LouisWritesEightDots(file, "Aa"));
  }
  EXPECT_FALSE(LouisWritesEightDots("en-ueb-g2.ctb", "Aa"));
  EXPECT_EQ(OfferedName("en-ueb-g2.ctb"), "English UEB grade 2");
  EXPECT_EQ(OfferedName("sv-g2.ctb"), "Swedish contracted braille");
  EXPECT_EQ(OfferedName("not-a-table.ctb"), "not-a-table.ctb");
}

TEST(CompletedTableList, GivesBareNamesTheirSuffix) {
  EXPECT_EQ(CompletedTableList("en-ueb-g2"), "en-ueb-g2.ctb");
  EXPECT_EQ(CompletedTableList("it-it-comp6"), "it-it-comp6.utb");
  EXPECT_EQ(CompletedTableList("unicode.dis,en-ueb-g2"), "unicode.dis,en-ueb-g2.ctb");
  EXPECT_EQ(CompletedTableList("en-ueb-g2.ctb"), "en-ueb-g2.ctb");
  EXPECT_EQ(CompletedTableList("nothing-like-it"), "nothing-like-it");
  EXPECT_EQ(MakeTranslator("en-ueb-g2")->Name(), "en-ueb-g2.ctb");
}

}  // namespace
}  // namespace veltrane::translate
