// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/tiles_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/messages.h"
#include "core/plate_limits.h"
#include "files/errors.h"
#include "plate/part_library.h"
#include "scene/scene_object.h"
#include "test_support.h"

namespace veltrane::plate {
using namespace veltrane::core;  // NOLINT
using namespace veltrane::scene;  // NOLINT
using namespace veltrane::formats;  // NOLINT
using namespace veltrane::files;  // NOLINT
namespace {

// One cell of a built plate as read back from FreeForms.
struct PlacedCell {
  float X0, Y0;
  std::string Dots;  // raised dots in creation order, e.g. "215" for h
  friend bool operator==(const PlacedCell&, const PlacedCell&) = default;
};

std::ostream& operator<<(std::ostream& out, const PlacedCell& cell) {
  return out << "(" << cell.X0 << ", " << cell.Y0 << ", \"" << cell.Dots << "\")";
}

// Groups the plate into cells: twelve tiles start a cell, the dots after them belong to it and
// are named from their offset to the cell's origin.
std::vector<PlacedCell> ReadPlate(const FreeFormList& freeForms) {
  std::vector<PlacedCell> cells;
  int tilesInCell = 12;
  for (scene::TGLFreeForm* part : freeForms) {
    const float x = part->Position.X(), y = part->Position.Y(), z = part->Position.Z();
    if (part->Material.LibMaterialName() == SupportMaterial) {
      EXPECT_EQ(z, 0.5f);
      if (tilesInCell == 12) {
        cells.push_back({x, y, ""});
        tilesInCell = 0;
      }
      const int i = tilesInCell++;
      EXPECT_EQ(x, cells.back().X0 + 2.0f * static_cast<float>(i / 4));
      EXPECT_EQ(y, cells.back().Y0 + 2.0f * static_cast<float>(i % 4));
    } else {
      EXPECT_EQ(part->Material.LibMaterialName(), DotMaterial);
      EXPECT_EQ(z, 1.5f);
      EXPECT_EQ(tilesInCell, 12) << "a dot before its cell's tiles were complete";
      const int column = static_cast<int>(x - cells.back().X0) / 2;
      const int row = static_cast<int>(y - cells.back().Y0 - 2) / 2;  // 0 bottom .. 2 top
      cells.back().Dots += static_cast<char>('0' + (column == 0 ? 3 - row : 6 - row));
    }
    EXPECT_EQ(part->Scale.X(), 1.0f);
    EXPECT_EQ(part->Scale.Y(), 1.0f);
    EXPECT_EQ(part->Scale.Z(), 1.0f);
  }
  return cells;
}

// A scene with the committed part files and a target object, as the window has it.
struct Plate {
  scene::TGLScene Scene;
  scene::TGLMaterialLibrary Materials;
  plate::PartLibrary Parts{test::DataDir()};
  scene::TGLBaseSceneObject* Target = nullptr;
  ConversionState State;

  Plate() {
    Target = &Scene.Objects().AddChild(std::make_unique<scene::TGLBaseSceneObject>());
    Target->Position.SetZ(7);
  }
  PlateScene Where() { return {&Scene.Objects(), &Materials, Target, &Parts}; }
};

struct ConversionCase {
  const char* Name;
  std::string Text;
  int ColLength;
  std::vector<PlacedCell> Cells;
  const char* Status;
  float TargetX, TargetY;
  int CurCol, CurRow, ColCount, RowCount;
};

std::ostream& operator<<(std::ostream& out, const ConversionCase& c) { return out << c.Name; }

class ConvertTextTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertTextTest, LaysOutCellsAndReportsThePlate) {
  const ConversionCase& c = GetParam();
  Plate plate;
  plate.State.ColLength = c.ColLength;
  std::string status = "before";
  ConvertText(plate.State, plate.Where(), c.Text, status);

  EXPECT_EQ(ReadPlate(plate.State.FreeForms), c.Cells);
  EXPECT_EQ(status, c.Status);
  EXPECT_EQ(plate.Target->Position.X(), c.TargetX);
  EXPECT_EQ(plate.Target->Position.Y(), c.TargetY);
  EXPECT_EQ(plate.Target->Position.Z(), 7.0f);
  EXPECT_EQ(plate.State.CurCol, c.CurCol);
  EXPECT_EQ(plate.State.CurRow, c.CurRow);
  EXPECT_EQ(plate.State.ColCount, c.ColCount);
  EXPECT_EQ(plate.State.RowCount, c.RowCount);
  EXPECT_EQ(plate.State.ColLength, c.ColLength);
}

const ConversionCase kConversions[] = {
    {"Hi", "Hi", 10, {{0, 0, "6"}, {6, 0, "215"}, {12, 0, "24"}},
     "Text converted in 3 cols and 1 rows.", 9, 0, 3, 0, 3, 0},
    {"Empty", "", 10, {}, "Text converted in 0 cols and 0 rows.", 0, 0, 0, 0, 0, 0},
    {"NothingPlaced", "[]^_{}~`\xC3\xA9\xC2\xB0", 10, {},
     "Text converted in 0 cols and 0 rows.", 0, 0, 0, 0, 0, 0},
    {"DigitsEachGetANumberSign", "2024", 10,
     {{0, 0, "3654"}, {6, 0, "21"}, {12, 0, "3654"}, {18, 0, "254"},
      {24, 0, "3654"}, {30, 0, "21"}, {36, 0, "3654"}, {42, 0, "154"}},
     "Text converted in 8 cols and 1 rows.", 24, 0, 8, 0, 8, 0},
    {"CapitalsEachGetACapitalSign", "AB", 10,
     {{0, 0, "6"}, {6, 0, "1"}, {12, 0, "6"}, {18, 0, "21"}},
     "Text converted in 4 cols and 1 rows.", 12, 0, 4, 0, 4, 0},
    {"SpaceIsABlankCell", "a b", 10, {{0, 0, "1"}, {6, 0, ""}, {12, 0, "21"}},
     "Text converted in 3 cols and 1 rows.", 9, 0, 3, 0, 3, 0},
    {"EightCellsInRowsOfThree", "abcdefgh", 3,
     {{0, 0, "1"}, {6, 0, "21"}, {12, 0, "14"}, {0, -8, "154"}, {6, -8, "15"},
      {12, -8, "214"}, {0, -16, "2154"}, {6, -16, "215"}},
     "Text converted in 3 cols and 3 rows.", 9, -8, 2, -2, 3, 2},
    // A full last row reports the rows that hold cells, not one more.
    {"ExactlyOneFullRow", "abc", 3, {{0, 0, "1"}, {6, 0, "21"}, {12, 0, "14"}},
     "Text converted in 3 cols and 1 rows.", 9, 0, 0, -1, 3, 1},
    {"OneCellPerRow", "abc", 1, {{0, 0, "1"}, {0, -8, "21"}, {0, -16, "14"}},
     "Text converted in 1 cols and 3 rows.", 3, -8, 0, -3, 1, 3},
    {"TwentyColumns", std::string(21, 'a'), 20,
     [] {
       std::vector<PlacedCell> cells;
       for (int i = 0; i < 20; ++i) cells.push_back({6.0f * i, 0, "1"});
       cells.push_back({0, -8, "1"});
       return cells;
     }(),
     "Text converted in 20 cols and 2 rows.", 60, -4, 1, -1, 20, 1},
    // Codes up to 64 without an entry place one blank cell, whatever came before.
    {"UnlistedCodesPlaceBlankCells", "y\"\t#", 10,
     {{0, 0, "31654"}, {6, 0, ""}, {12, 0, ""}, {18, 0, ""}},
     "Text converted in 4 cols and 1 rows.", 12, 0, 4, 0, 4, 0},
    // A line break ends the row; the status and the target follow the widest row.
    {"WidestRowLast", "a\nbcd", 10, {{0, 0, "1"}, {0, -8, "21"}, {6, -8, "14"}, {12, -8, "154"}},
     "Text converted in 3 cols and 2 rows.", 9, -4, 3, -1, 1, 1},
    // Empty lines after the last cell make no rows of the plate.
    {"TrailingEmptyLines", "a\n\n", 10, {{0, 0, "1"}},
     "Text converted in 1 cols and 1 rows.", 3, 0, 0, -2, 1, 2},
    // Every character that is not ASCII places nothing, whatever its UTF-8 length.
    {"NonAsciiCharactersPlaceNothing", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80!", 10,
     {{0, 0, "1"}, {6, 0, "325"}}, "Text converted in 2 cols and 1 rows.", 6, 0, 2, 0, 2, 0},
};
INSTANTIATE_TEST_SUITE_P(Texts, ConvertTextTest, testing::ValuesIn(kConversions),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST(ConvertText, ConvertingAgainReplacesThePlate) {
  Plate plate;
  std::string status;
  ConvertText(plate.State, plate.Where(), "Hi", status);
  const std::vector<PlacedCell> first = ReadPlate(plate.State.FreeForms);
  ASSERT_EQ(plate.State.FreeForms.size(), 42u);
  ConvertText(plate.State, plate.Where(), "Hi", status);
  EXPECT_EQ(ReadPlate(plate.State.FreeForms), first);
  // The root holds the target and the 42 new instances only.
  EXPECT_EQ(plate.Scene.Objects().ChildCount(), 1 + 42);
  ConvertText(plate.State, plate.Where(), "", status);
  EXPECT_EQ(plate.Scene.Objects().ChildCount(), 1);
  EXPECT_EQ(status, "Text converted in 0 cols and 0 rows.");
}

TEST(ConvertText, WordWrapKeepsWordsWhole) {
  Plate plate;
  plate.State.ColLength = 3;
  std::string status;
  const TextNotes notes =
      ConvertText(plate.State, plate.Where(), "ab cd", {nullptr, WrapMode::Words}, status);
  EXPECT_TRUE(notes.LeftOut.empty());
  EXPECT_TRUE(notes.Divided.empty()) << "Basic names no divided word";
  EXPECT_EQ(ReadPlate(plate.State.FreeForms),
            (std::vector<PlacedCell>{{0, 0, "1"}, {6, 0, "21"}, {0, -8, "14"}, {6, -8, "154"}}));
  EXPECT_EQ(status, "Text converted in 2 cols and 2 rows.");
  EXPECT_EQ(plate.Target->Position.X(), 6.0f);
  EXPECT_EQ(plate.Target->Position.Y(), -4.0f);
}

TEST(ConvertText, ProgressFollowsEachBuiltCellAgainstTheTextsCells) {
  Plate plate;
  plate.State.ColLength = 3;
  std::string status;
  std::vector<std::pair<std::size_t, std::size_t>> told;
  std::vector<std::size_t> instancesWhenTold;
  TextOptions options{nullptr, WrapMode::Words};
  options.Progress = [&](std::size_t built, std::size_t total) {
    told.emplace_back(built, total);
    instancesWhenTold.push_back(plate.State.FreeForms.size());
  };
  // Five cells in the text; the wrap drops the blank before "cd", so the plate holds four.
  ConvertText(plate.State, plate.Where(), "ab cd", options, status);
  const std::vector<std::pair<std::size_t, std::size_t>> expected{{1, 4}, {2, 4}, {3, 4}, {4, 4}};
  EXPECT_EQ(told, expected);
  // a: 12 tiles and dot 1; b: dots 2, 1; c: dots 1, 4; d: dots 1, 5, 4.
  EXPECT_EQ(instancesWhenTold, (std::vector<std::size_t>{13, 27, 41, 56}));
  EXPECT_EQ(status, "Text converted in 2 cols and 2 rows.");
}

TEST(ConvertText, ProgressThatThrowsStopsAfterThatCellAndKeepsTheStatus) {
  Plate plate;
  std::string status = "before";
  TextOptions options;
  options.Progress = [](std::size_t built, std::size_t) {
    if (built == 2) throw std::runtime_error("stop");
  };
  EXPECT_THROW(ConvertText(plate.State, plate.Where(), "abc", options, status),
               std::runtime_error);
  EXPECT_EQ(ReadPlate(plate.State.FreeForms),
            (std::vector<PlacedCell>{{0, 0, "1"}, {6, 0, "21"}}));
  EXPECT_EQ(status, "before");
}

TEST(ConvertText, HiGivesFortyTwoInstancesInCreationOrder) {
  Plate plate;
  std::string status;
  ConvertText(plate.State, plate.Where(), "Hi", status);
  // The root's children after the target are the plate, in the order of FreeForms.
  std::vector<const scene::TGLBaseSceneObject*> children;
  plate.Scene.Objects().ForEachChild([&](const scene::TGLBaseSceneObject& child) {
    if (&child != plate.Target) children.push_back(&child);
  });
  ASSERT_EQ(children.size(), plate.State.FreeForms.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    EXPECT_EQ(children[i], plate.State.FreeForms[i]);
    EXPECT_EQ(plate.State.FreeForms[i]->Material.MaterialLibrary(), &plate.Materials);
  }
}

TEST(BuildCell, PlacesTheDotsOfYColumnByColumnFromTheBottom) {
  Plate plate;
  BrailleCell y;
  TranslateCharacter('y', y);
  BuildCell(plate.State.FreeForms, plate.Where(), y, 6, -8);
  ASSERT_EQ(plate.State.FreeForms.size(), 17u);
  const float expected[5][2] = {{6, -6}, {6, -2}, {8, -6}, {8, -4}, {8, -2}};
  for (int i = 0; i < 5; ++i) {
    const scene::TGLFreeForm& dot = *plate.State.FreeForms[12 + i];
    EXPECT_EQ(dot.Position.X(), expected[i][0]);
    EXPECT_EQ(dot.Position.Y(), expected[i][1]);
    EXPECT_EQ(dot.Position.Z(), 1.5f);
    EXPECT_EQ(dot.Material.LibMaterialName(), DotMaterial);
  }
}

TEST(ClearFreeForms, DestroysEveryInstanceAndEmptiesTheList) {
  Plate plate;
  ClearFreeForms(plate.State.FreeForms);  // empty: nothing happens
  std::string status;
  ConvertText(plate.State, plate.Where(), "ab", status);
  ASSERT_EQ(plate.Scene.Objects().ChildCount(), 1 + 12 + 1 + 12 + 2);
  const auto changesBefore = plate.Scene.ChangeCount();
  ClearFreeForms(plate.State.FreeForms);
  EXPECT_TRUE(plate.State.FreeForms.empty());
  EXPECT_EQ(plate.Scene.Objects().ChildCount(), 1);
  EXPECT_GT(plate.Scene.ChangeCount(), changesBefore);
}

TEST(ConvertText, MissingDotFileStopsAtTheFirstRaisedDot) {
  test::TempDir parts;
  test::CopyParts(parts.Path(), {SupportPart});
  Plate plate;
  plate.Parts = plate::PartLibrary(parts.Path());
  std::string status = "Text converted in 9 cols and 9 rows.";
  plate.Target->Position.SetPoint(4, 5, 6);

  const std::string missing = (parts.Path() / DotPart).string();
  try {
    ConvertText(plate.State, plate.Where(), "  ab", status);
    FAIL() << "no error";
  } catch (const files::EFileNotFound& error) {
    EXPECT_EQ(std::string(error.what()), "File not found: \"" + missing + "\"");
  }
  // Two space cells, twelve tiles of "a", and the failed dot instance last.
  ASSERT_EQ(plate.State.FreeForms.size(), 12u + 12u + 12u + 1u);
  const scene::TGLFreeForm& failed = *plate.State.FreeForms.back();
  EXPECT_EQ(failed.Meshes.Count(), 0);
  EXPECT_EQ(failed.Position.X(), 0.0f);
  EXPECT_EQ(failed.Position.Y(), 0.0f);
  EXPECT_EQ(failed.Position.Z(), 0.0f);
  EXPECT_EQ(failed.Material.MaterialLibrary(), nullptr);
  EXPECT_EQ(failed.Material.LibMaterialName(), "");
  EXPECT_EQ(failed.WorldMatrix(), scene::IdentityMatrix());
  // The cells before the failing one advanced the layout; nothing after it ran.
  EXPECT_EQ(plate.State.CurCol, 2);
  EXPECT_EQ(plate.State.ColCount, 2);
  EXPECT_EQ(status, "Text converted in 9 cols and 9 rows.");
  EXPECT_EQ(plate.Target->Position.X(), 4.0f);
  EXPECT_EQ(plate.Target->Position.Y(), 5.0f);

  // The next conversion starts from an empty plate and zero counters.
  plate.Parts = plate::PartLibrary(test::DataDir());
  ConvertText(plate.State, plate.Where(), "a", status);
  EXPECT_EQ(ReadPlate(plate.State.FreeForms), (std::vector<PlacedCell>{{0, 0, "1"}}));
  EXPECT_EQ(status, "Text converted in 1 cols and 1 rows.");
}

// A dot file that its reader rejects stops the conversion where a missing one does: at the first
// raised dot, after that cell's twelve tiles, with the reader's reason.
TEST(ConvertText, RejectedDotFileStopsAtTheFirstRaisedDot) {
  test::TempDir parts;
  test::CopyParts(parts.Path(), {SupportPart});
  test::WriteFile(parts / DotPart, "solid dot\n  facet normal 1 2\n");
  Plate plate;
  plate.Parts = plate::PartLibrary(parts.Path());
  std::string status = "Text converted in 9 cols and 9 rows.";
  try {
    ConvertText(plate.State, plate.Where(), " ab", status);
    FAIL() << "no error";
  } catch (const EPartFileError& error) {
    EXPECT_EQ(std::string(error.what()), "Part file \"" + (parts.Path() / DotPart).string() +
                                             "\" is not a valid mesh: Invalid Normal");
  }
  ASSERT_EQ(plate.State.FreeForms.size(), 12u + 12u + 1u);
  EXPECT_EQ(plate.State.FreeForms.back()->Meshes.Count(), 0);
  EXPECT_EQ(status, "Text converted in 9 cols and 9 rows.");
}

// An empty support file (an empty binary mesh) stops the conversion at its very first tile.
TEST(ConvertText, SupportFileWithoutTrianglesStopsAtTheFirstTile) {
  test::TempDir parts;
  test::CopyParts(parts.Path(), {DotPart});
  test::WriteFile(parts / SupportPart, "");
  Plate plate;
  plate.Parts = plate::PartLibrary(parts.Path());
  std::string status = "before";
  try {
    ConvertText(plate.State, plate.Where(), "a", status);
    FAIL() << "no error";
  } catch (const EPartFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Part file \"" + (parts.Path() / SupportPart).string() + "\" holds no triangle");
  }
  EXPECT_EQ(plate.State.FreeForms.size(), 1u);
  EXPECT_EQ(status, "before");
}

// Each conversion reads the part files anew; within one, every instance of a part shares one
// copy of the mesh.
TEST(ConvertText, PartFileChangedBetweenConversionsIsReadAnew) {
  test::TempDir parts;
  test::CopyParts(parts.Path(), {SupportPart, DotPart});
  Plate plate;
  plate.Parts = plate::PartLibrary(parts.Path());
  std::string status;
  ConvertText(plate.State, plate.Where(), "bb", status);
  const FreeFormList& first = plate.State.FreeForms;
  ASSERT_EQ(first.size(), 2u * (12u + 2u));
  for (const TGLFreeForm* part : first) {
    EXPECT_TRUE(part->Meshes[0].VertexList.SharesStorageWith(
        (part->Material.LibMaterialName() == DotMaterial ? first[12] : first[0])
            ->Meshes[0]
            .VertexList));
  }
  EXPECT_EQ(CollectTriangles(*first[12]).Count(), 288 * 3);

  // The dot becomes the support tile's mesh.
  test::CopyParts(parts.Path(), {SupportPart});
  std::filesystem::copy_file(parts / SupportPart, parts / DotPart,
                             std::filesystem::copy_options::overwrite_existing);
  ConvertText(plate.State, plate.Where(), "a", status);
  ASSERT_EQ(plate.State.FreeForms.size(), 13u);
  EXPECT_EQ(CollectTriangles(*plate.State.FreeForms[12]).Count(), 12 * 3);
}

// The limit counts the cells the layout places, not characters: a capital needs two. A text at
// the limit converts; one cell more is refused before anything is built, and the plate of the
// conversion before stays as it was, with its status.
TEST(ConvertText, PlateLimitCountsCellsAndKeepsThePreviousPlate) {
  Plate plate;
  std::string status;
  ConvertText(plate.State, plate.Where(), "ab", status);
  ASSERT_EQ(plate.State.FreeForms.size(), 2u * 12 + 1 + 2);
  const FreeFormList before = plate.State.FreeForms;

  const std::string capitals(kMaxPlateCells / 2, 'A');  // exactly the limit
  for (const std::string& text : {capitals + "a", std::string(kMaxPlateCells + 1, ' ')}) {
    try {
      ConvertText(plate.State, plate.Where(), text, status);
      ADD_FAILURE() << "a text of " << text.size() << " characters was converted";
    } catch (const ETextTooLong& error) {
      EXPECT_EQ(std::string(error.what()), "Text too long: " + std::to_string(kMaxPlateCells + 1) +
                                               " cells, a plate holds at most " +
                                               std::to_string(kMaxPlateCells) + " cells");
    }
    EXPECT_EQ(plate.State.FreeForms, before);
    EXPECT_EQ(status, "Text converted in 2 cols and 1 rows.");
  }

  ConvertText(plate.State, plate.Where(), capitals, status);
  EXPECT_EQ(plate.State.Cells.size(), kMaxPlateCells);
}

// The text's size is bounded before it is translated: a text that places nothing at all is
// refused past the byte limit, and one at it converts.
TEST(ConvertText, TextLimitInBytesComesBeforeTheTranslation) {
  Plate plate;
  std::string status;
  std::string atLimit;
  for (std::size_t i = 0; i < kMaxTextBytes / 2; ++i) atLimit += "\xC3\xA9";
  ConvertText(plate.State, plate.Where(), atLimit, status);
  EXPECT_EQ(status, "Text converted in 0 cols and 0 rows.");
  EXPECT_THROW(
      {
        try {
          ConvertText(plate.State, plate.Where(), atLimit + "~", status);
        } catch (const ETextTooLong& error) {
          EXPECT_EQ(std::string(error.what()),
                    "Text too long: " + std::to_string(kMaxTextBytes + 1) +
                        " bytes, the limit is " + std::to_string(kMaxTextBytes) + " bytes");
          throw;
        }
      },
      ETextTooLong);
}

TEST(Messages, UserMessageAddsTheSystemsTextAndNeverATypeName) {
  EXPECT_EQ(UserMessage(EInOutError::FromErrno(EBADF)), "I/O error 9: Bad file descriptor");
  EXPECT_EQ(UserMessage(EInOutError::FromErrno(ENOSPC)), "Disk full");
  EXPECT_EQ(UserMessage(EInOutError::FromErrno(EACCES)), "File access denied");
  EXPECT_EQ(UserMessage(std::bad_alloc()), "Out of memory");
  EXPECT_EQ(UserMessage(std::length_error("vector::_M_realloc_insert")), "Out of memory");
  EXPECT_EQ(UserMessage(EFileNotFound("braille_dot.stl")), "File not found: \"braille_dot.stl\"");
}

struct PrintableCase {
  const char* Name;
  std::string Text;
  std::string Shown;
};

void PrintTo(const PrintableCase& c, std::ostream* out) { *out << c.Name; }

class PrintableTextTest : public testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTextTest, ShowsControlsAndBrokenBytesEscaped) {
  EXPECT_EQ(PrintableText(GetParam().Text), GetParam().Shown);
}

const PrintableCase kPrintable[] = {
    {"PlainPath", "/tmp/plate 1.stl", "/tmp/plate 1.stl"},
    {"Utf8AndBackslashStay", "caf\xC3\xA9 \\ \xE2\xA0\x81 \xEF\xBF\xBD", "caf\xC3\xA9 \\ \xE2\xA0\x81 \xEF\xBF\xBD"},
    {"EscapeSequence", "a\x1B[31mred\x1B]0;title\x07", "a\\x1B[31mred\\x1B]0;title\\x07"},
    {"LineBreaksAndTab", "a\nb\r\tc", "a\\x0Ab\\x0D\\x09c"},
    {"NulAndDelete", std::string("a\0b\x7F", 4), "a\\x00b\\x7F"},
    {"C1ControlAsCharacter", "a\xC2\x9B" "31m", "a\\u009B31m"},
    {"StrayByteThatTerminalsReadAsCsi", "a\x9B" "31m", "a\\x9B31m"},
    {"TruncatedSequence", "a\xE2\xA0", "a\\xE2\\xA0"},
    // Format characters would reverse or break the rest of the line: the right-to-left
    // override, the zero width joiner, an isolate, the byte order mark, a tag character, the
    // line separator.
    {"RightToLeftOverride", "file\xE2\x80\xAE" "lts.exe", "file\\u202Elts.exe"},
    {"JoinerIsolateAndMark", "a\xE2\x80\x8D" "b\xE2\x81\xA7" "c\xEF\xBB\xBF", "a\\u200Db\\u2067c\\uFEFF"},
    {"TagBeyondThePlane", "a\xF3\xA0\x80\x81", "a\\U000E0001"},
    {"LineSeparator", "a\xE2\x80\xA8" "b", "a\\u2028b"},
    {"LettersOfRightToLeftScriptsStay", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
};
INSTANTIATE_TEST_SUITE_P(Texts, PrintableTextTest, testing::ValuesIn(kPrintable),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST(Messages, FullStopOnlyAfterALetterOrDigit) {
  EXPECT_EQ(WithFullStop("File access denied"), "File access denied.");
  EXPECT_EQ(WithFullStop("I/O error 32"), "I/O error 32.");
  EXPECT_EQ(WithFullStop("File not found: \"braille_dot.stl\""),
            "File not found: \"braille_dot.stl\"");
  EXPECT_EQ(WithFullStop("Done."), "Done.");
  EXPECT_EQ(WithFullStop(""), "");
}

}  // namespace
}  // namespace veltrane::plate
