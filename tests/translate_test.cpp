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

#include <string>
#include <vector>

#include "core/braille_text.h"
#include "core/layout.h"
#include "formats/stl_export.h"
#include "plate/tiles_conversion.h"
#include "plate/part_library.h"
#include "scene/scene_object.h"
#include "test_support.h"
#include "translate/braille_tables.h"
#include "translate/errors.h"
#include "translate/translators.h"

namespace veltrane::translate {
namespace {

using core::WrapMode;

std::vector<std::string> Rows(const core::Translator& translator, const std::string& text,
                              WrapMode wrap, int cols) {
  core::LayoutState state;
  state.ColLength = cols;
  core::PlacedCells cells;
  core::LayOutLines(state, translator.Translate(text).Lines, wrap,
                    [&cells](const core::PlacedCell& cell) { cells.push_back(cell); });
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
    {"CellWrapOfTheSame", "the cat sat", "en-ueb-g2.ctb", kCells, 5, {"⠮⠀⠉⠁⠞", "⠀⠎⠁⠞"}},
    {"WordLongerThanARow", "a braille", "en-ueb-g1.ctb", kWords, 4, {"⠁", "⠃⠗⠁⠊", "⠇⠇⠑"}},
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

TEST(LouisTranslator, ReportsEachUndefinedCharacterOnceAndBuildsItsEscape) {
  const LouisTranslator translator("en-ueb-g2.ctb");
  const core::Translation t = translator.Translate("a\u2603b\n\u2603\U0001F600\u20AC");
  EXPECT_EQ(t.Undefined, U"\u2603\U0001F600");
  ASSERT_EQ(t.Lines.size(), 2u);
  // liblouis writes the escape '\x2603' in the table's cells: far more than one cell.
  EXPECT_GT(t.Lines[0].size(), 6u);
  EXPECT_TRUE(translator.Translate("the café").Undefined.empty());
}

// liblouis ends its input at a zero character: the text on both sides is still translated (a
// lone "b" takes the grade 1 indicator ⠰), and the zero is reported.
TEST(LouisTranslator, TranslatesAroundAZeroCharacter) {
  const LouisTranslator translator("en-ueb-g2.ctb");
  const core::Translation t = translator.Translate(std::string("a\0b", 3));
  EXPECT_EQ(t.Undefined, std::u32string(1, U'\0'));
  EXPECT_EQ(Rows(translator, std::string("a\0b", 3), kCells, 10),
            (std::vector<std::string>{"⠁⠰⠃"}));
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
// whose UEB grade 1 braille is what the built-in table writes give the same file.
TEST(LouisTranslator, PlateEqualsTheBuiltInPlateOfTheSameCells) {
  plate::PartLibrary parts(test::DataDir());
  const LouisTranslator ueb("en-ueb-g1.ctb");
  for (const std::string text : {"Hello world", "Hi, you!"}) {
    SCOPED_TRACE(text);
    std::string plates[2];
    for (int mode = 0; mode < 2; ++mode) {
      scene::TGLScene scene;
      scene::TGLMaterialLibrary materials;
      plate::ConversionState state;
      state.ColLength = 4;
      std::string status;
      plate::ConvertText(state, {&scene.Objects(), &materials, nullptr, &parts}, text,
                         {mode == 0 ? nullptr : &ueb, WrapMode::Cells}, status);
      plates[mode] = formats::AsciiStlText(state.FreeForms);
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

}  // namespace
}  // namespace veltrane::translate
