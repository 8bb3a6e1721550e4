// SPDX-License-Identifier: GPL-3.0-or-later
// veltrane-cli's sheets over a table of batches, each file read back with lib3mf: every build
// item wholly on the bed, none nearer another than the spacing, one object per label on a bed
// with an item for each copy, the objects' names and metadata (source text, table, size preset)
// as the list gave them; a label larger than the bed refused by its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "child_process.h"
#include "lib3mf_support.h"
#include "test_support.h"

namespace veltrane {
namespace {

namespace fs = std::filesystem;
using test::RunCli;

struct Box {
  double MinX, MinY, MinZ, MaxX, MaxY;
};

// What a sheet's file holds, as lib3mf reads it.
struct ReadBed {
  std::map<unsigned, std::string> Names;       // object id -> name
  std::map<std::string, std::string> Metadata;  // key -> value
  std::vector<std::pair<unsigned, Box>> Items;  // object id, its place on the bed
  unsigned Warnings = 0;
};

ReadBed ReadSheetFile(const fs::path& path) {
  const test::Read3mf read = test::ReadPackage(test::ReadFile(path));
  EXPECT_TRUE(read.Read);
  ReadBed out;
  out.Warnings = read.Warnings;
  out.Metadata = read.Metadata;
  std::map<unsigned, const scene::IndexedMesh*> meshes;
  for (const test::Read3mfObject& object : read.Objects) {
    out.Names[object.Id] = object.Name;
    meshes[object.Id] = &object.Mesh;
  }
  // Each item's place on the bed: its object's vertices moved by its transform (row vectors).
  for (const test::Read3mfItem& item : read.Items) {
    const auto& m = item.Transform;
    Box box{1e30, 1e30, 1e30, -1e30, -1e30};
    for (const scene::TAffineVector& v : meshes.at(item.ObjectId)->Vertices) {
      double placed[3];
      for (int r = 0; r < 3; ++r) placed[r] = v.x * m[r] + v.y * m[3 + r] + v.z * m[6 + r] + m[9 + r];
      box.MinX = std::min(box.MinX, placed[0]);
      box.MaxX = std::max(box.MaxX, placed[0]);
      box.MinY = std::min(box.MinY, placed[1]);
      box.MaxY = std::max(box.MaxY, placed[1]);
      box.MinZ = std::min(box.MinZ, placed[2]);
    }
    out.Items.push_back({item.ObjectId, box});
  }
  return out;
}

struct SheetCase {
  const char* Name;
  std::string List;  // on standard input
  std::vector<std::string> Options;
  double BedWidth, BedDepth, Spacing;
  std::size_t Beds;
  // The labels (object names) with their copies over all beds.
  std::map<std::string, int> Copies;
  // The source text of the labels not named by their text.
  std::map<std::string, std::string> Texts = {};
};

void PrintTo(const SheetCase& c, std::ostream* out) { *out << c.Name; }

class CliSheetTest : public testing::TestWithParam<SheetCase> {};

std::vector<std::string> Rooms(int first, int count) {
  std::vector<std::string> rooms;
  for (int k = 0; k < count; ++k) rooms.push_back("Room " + std::to_string(first + k));
  return rooms;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::map<std::string, int> Once(const std::vector<std::string>& names) {
  std::map<std::string, int> copies;
  for (const std::string& name : names) copies[name] = 1;
  return copies;
}

TEST_P(CliSheetTest, PlacesEveryCopyOnABedAsTheListSays) {
  const SheetCase& c = GetParam();
  test::TempDir dir;
  std::vector<std::string> args{"-q", "--batch", "-", "--table", "en-ueb-g2.ctb", "--solid",
                                "-o", (dir / "sheet.3mf").string()};
  args.insert(args.end(), c.Options.begin(), c.Options.end());
  const test::CliOutcome outcome = RunCli(args, c.List);
  ASSERT_EQ(outcome.Status, 0) << outcome.Err;

  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir.Path())) (void)entry, ++files;
  ASSERT_EQ(files, c.Beds);
  std::map<std::string, int> copies;
  for (std::size_t b = 0; b < c.Beds; ++b) {
    const fs::path file = dir / (b == 0 ? std::string("sheet.3mf") : "sheet-" + std::to_string(b + 1) + ".3mf");
    SCOPED_TRACE(file.filename().string());
    ASSERT_TRUE(fs::exists(file));
    ReadBed bed = ReadSheetFile(file);
    EXPECT_EQ(bed.Warnings, 0u);
    for (std::size_t i = 0; i < bed.Items.size(); ++i) {
      const Box& box = bed.Items[i].second;
      EXPECT_GE(box.MinX, -1e-3);
      EXPECT_GE(box.MinY, -1e-3);
      EXPECT_NEAR(box.MinZ, 0, 1e-3);
      EXPECT_LE(box.MaxX, c.BedWidth + 1e-3);
      EXPECT_LE(box.MaxY, c.BedDepth + 1e-3);
      for (std::size_t j = 0; j < i; ++j) {
        const Box& other = bed.Items[j].second;
        const double gap = std::max({other.MinX - box.MaxX, box.MinX - other.MaxX,
                                     other.MinY - box.MaxY, box.MinY - other.MaxY});
        EXPECT_GE(gap, c.Spacing - 1e-3) << "items " << j << " and " << i;
      }
      ++copies[bed.Names.at(bed.Items[i].first)];
    }
    // Each object of the bed, named after its label, keeps its source text, table and size.
    // (lib3mf gives a metadata name's namespace as its URI: "http://...:Object2.SourceText".)
    const auto field = [&bed](unsigned id, const std::string& name) {
      const std::string end = ":Object" + std::to_string(id) + "." + name;
      for (const auto& [key, value] : bed.Metadata) {
        if (key.ends_with(end)) return value;
      }
      return std::string("(none)");
    };
    for (const auto& [id, name] : bed.Names) {
      EXPECT_EQ(field(id, "BrailleTable"), "en-ueb-g2.ctb") << name;
      EXPECT_EQ(field(id, "SizePreset"), "ada") << name;
      const auto text = c.Texts.find(name);
      EXPECT_EQ(field(id, "SourceText"), text == c.Texts.end() ? name : text->second);
    }
  }
  EXPECT_EQ(copies, c.Copies);
}

const SheetCase kSheets[] = {
    {"OneLabel", "Room 101\n", {}, 250, 210, 5, 1, Once({"Room 101"})},
    // Labels of several sizes, one of two rows, on one bed.
    {"MixedSizes",
     "text,name\nExit,\n\"Conference\nroom 12\",Conference\nLift to the upper floors,Lift\n",
     {"--wrap", "words", "--cols", "12"}, 250, 210, 5, 1,
     Once({"Exit", "Conference", "Lift"}),
     // lib3mf 1.8 hands metadata back without resolving character references.
     {{"Conference", "Conference&#10;room 12"}, {"Lift", "Lift to the upper floors"}}},
    // "Room 1xx" in grade 2 is 10 cells, a plate 80.45 x 14.55 mm: two across a 200 mm bed, five
    // shelves in 100 mm (5 x 14.55 + 4 x 5 = 92.75): ten to a bed, 25 labels on three beds.
    {"MoreThanOneBed", Lines(Rooms(100, 25)), {"--bed", "200x100"}, 200, 100, 5, 3,
     Once(Rooms(100, 25))},
    {"CopiesAndSpacing", "text,copies\nExit,3\nLift,\n", {"--spacing", "12"}, 250, 210, 12, 1,
     {{"Exit", 3}, {"Lift", 1}}},
};

INSTANTIATE_TEST_SUITE_P(Batches, CliSheetTest, testing::ValuesIn(kSheets),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST(CliSheet, ALabelLargerThanTheBedIsNamedAndNothingIsWritten) {
  test::TempDir dir;
  const test::CliOutcome outcome =
      RunCli({"--batch", "-", "--table", "en-ueb-g2.ctb", "--solid", "--bed", "60x50", "-o",
              (dir / "sheet.3mf").string()},
             "Exit\nRoom 101\n");
  EXPECT_EQ(outcome.Status, 1);
  EXPECT_EQ(outcome.Err,
            "<stdin>:2: \"Room 101\": the plate is 80.45 x 14.55 mm, larger than the bed (60 x 50 "
            "mm)\n1 of 2 rows cannot be made; nothing was written (--skip-bad makes the others).\n");
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

// A sheet of fewer beds than an earlier one leaves that one's last files as they were (nothing
// this run did not write is removed) and names them, so they are not taken for part of it.
TEST(CliSheet, FilesOfAnEarlierSheetOfMoreBedsAreNamed) {
  test::TempDir dir;
  // Files of other names, or numbered as no sheet numbers its beds, are none of its.
  for (const char* name : {"rooms-2.3mf", "rooms-4.3mf", "rooms-5.3mf", "rooms-04.3mf", "rooms-x.3mf",
                           "rooms-6.stl", "other-7.3mf"}) {
    test::WriteFile(dir / name, "old");
  }
  // The built-in table's "Room 1": a plate 65.25 x 14.55 mm, one to a bed of 70 x 30 mm.
  const std::vector<std::string> args{"--batch", "-", "--solid", "--bed", "70x30", "-o",
                                      (dir / "rooms.3mf").string()};
  const test::CliOutcome three = RunCli(args, "Room 1\nRoom 2\nRoom 3\n");
  ASSERT_EQ(three.Status, 0) << three.Err;
  EXPECT_NE(three.Err.find("Sheet: 3 labels on 3 beds.\n"), std::string::npos) << three.Err;
  EXPECT_TRUE(three.Err.ends_with("veltrane-cli: warning: the files \"" + (dir / "rooms-4.3mf").string() +
                                  "\" and \"" + (dir / "rooms-5.3mf").string() +
                                  "\" of an earlier sheet of more beds are left as they were: they are not "
                                  "part of this sheet\n"))
      << three.Err;
  EXPECT_NE(test::ReadFile(dir / "rooms-2.3mf"), "old");
  for (const char* name : {"rooms-4.3mf", "rooms-5.3mf", "rooms-04.3mf", "rooms-x.3mf", "rooms-6.stl", "other-7.3mf"}) {
    EXPECT_EQ(test::ReadFile(dir / name), "old") << name;
  }

  // One bed: the three files past it are counted; as many beds as there are files, nothing.
  const test::CliOutcome one = RunCli(args, "Room 1\n");
  ASSERT_EQ(one.Status, 0) << one.Err;
  EXPECT_TRUE(one.Err.ends_with("veltrane-cli: warning: the 4 files \"" + (dir / "rooms-2.3mf").string() +
                                "\" to \"" + (dir / "rooms-5.3mf").string() +
                                "\" of an earlier sheet of more beds are left as they were: they are not "
                                "part of this sheet\n"))
      << one.Err;
  const test::CliOutcome five = RunCli(args, "Room 1\nRoom 2\nRoom 3\nRoom 4\nRoom 5\n");
  ASSERT_EQ(five.Status, 0) << five.Err;
  EXPECT_EQ(five.Err.find("warning"), std::string::npos) << five.Err;
}

}  // namespace
}  // namespace veltrane
