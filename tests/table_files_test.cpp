// SPDX-License-Identifier: GPL-3.0-or-later
// Table files from outside: each file of a table list and every file it includes is checked
// before liblouis reads it, and liblouis's own reads go through the same checks.
#include "translate/table_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/messages.h"
#include "test_support.h"
#include "translate/braille_tables.h"
#include "translate/errors.h"
#include "translate/louis_session.h"
#include "translate/translators.h"

namespace veltrane::translate {
namespace {

namespace fs = std::filesystem;

struct HostileCase {
  const char* Name;
  std::function<void(const fs::path&)> Make;  // builds the files in the test's folder
  std::string Table;                          // "@" stands for the test's folder
  const char* Reason;                         // likewise; after "cannot be used: "
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.Name; }

std::string Expand(std::string text, const std::string& folder) {
  for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, folder);
  return text;
}

void Write(const fs::path& folder, const std::string& name, const std::string& bytes) {
  test::WriteFile(folder / name, bytes);
}

// A file of `size` bytes that takes no room on disk.
void Sparse(const fs::path& file, off_t size) {
  test::WriteFile(file, "");
  ASSERT_EQ(::truncate(file.c_str(), size), 0);
}

class HostileTableTest : public testing::TestWithParam<HostileCase> {};

// Each is refused at once, before liblouis reads a byte: liblouis itself would crash (a device,
// an include loop), hang (a FIFO) or take minutes (a huge file).
TEST_P(HostileTableTest, IsRefusedNamingTheFileAndTheReason) {
  test::TempDir dir;
  GetParam().Make(dir.Path());
  const std::string table = Expand(GetParam().Table, dir.Path().string());
  try {
    MakeTranslator(table);
    FAIL() << "no error";
  } catch (const ETableFile& error) {
    EXPECT_EQ(error.what(), core::PrintableText("The braille table \"" + table +
                                                "\" cannot be used: " +
                                                Expand(GetParam().Reason, dir.Path().string())));
  }
}

const HostileCase kHostile[] = {
    {"Device", [](const fs::path&) {}, "/dev/zero",
     "/dev/zero is a character device, not a regular file"},
    {"Fifo", [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "t.ctb").c_str(), 0644), 0); },
     "@/t.ctb", "@/t.ctb is a FIFO, not a regular file"},
    {"LinkToADevice", [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "t.ctb"); },
     "@/t.ctb", "@/t.ctb is a character device, not a regular file"},
    {"TooLarge", [](const fs::path& d) { Sparse(d / "t.ctb", (4 << 20) + 1); }, "@/t.ctb",
     "@/t.ctb is 4194305 bytes, more than the 4194304 (4 MiB) a table file may hold"},
    {"IncludesItself", [](const fs::path& d) { Write(d, "t.ctb", "# one\ninclude t.ctb\n"); },
     "@/t.ctb", "@/t.ctb:2: the table includes itself"},
    {"IncludesEachOther",
     [](const fs::path& d) {
       Write(d, "a.ctb", "include b.cti\n");
       Write(d, "b.cti", "lowercase a 1\ninclude a.ctb\n");
     },
     "@/a.ctb",
     "@/b.cti:2: include a.ctb leads back to @/a.ctb, which includes this file: the tables "
     "include each other"},
    // liblouis's reading of a line: after noback, in UTF-16, through an escape, joined by a
    // backslash at the line's end, in a table list.
    {"IncludesItselfAfterNoback", [](const fs::path& d) { Write(d, "t.ctb", "noback include t.ctb"); },
     "@/t.ctb", "@/t.ctb:1: the table includes itself"},
    {"IncludesItselfInUtf16",
     [](const fs::path& d) {
       std::string bytes = "\xFF\xFE";
       for (const char c : std::string("include t.ctb\n")) bytes += std::string{c, '\0'};
       Write(d, "t.ctb", bytes);
     },
     "@/t.ctb", "@/t.ctb:1: the table includes itself"},
    {"IncludesItselfThroughAnEscape", [](const fs::path& d) { Write(d, "t.ctb", "include \\x0074.ctb\n"); },
     "@/t.ctb", "@/t.ctb:1: the table includes itself"},
    {"IncludesItselfOnAJoinedLine", [](const fs::path& d) { Write(d, "t.ctb", "inc\\\nlude t.ctb\n"); },
     "@/t.ctb", "@/t.ctb:1: the table includes itself"},
    {"LaterInAListIncludesItself",
     [](const fs::path& d) { Write(d, "t.ctb", "include t.ctb\n"); },
     "unicode.dis,@/t.ctb", "@/t.ctb:1: the table includes itself"},
    {"IncludesADevice", [](const fs::path& d) { Write(d, "t.ctb", "include /dev/zero\n"); },
     "@/t.ctb", "/dev/zero is a character device, not a regular file"},
    {"IncludesAFifo",
     [](const fs::path& d) {
       Write(d, "t.ctb", "include f.cti\n");
       ASSERT_EQ(::mkfifo((d / "f.cti").c_str(), 0644), 0);
     },
     "@/t.ctb", "@/f.cti is a FIFO, not a regular file"},
    {"IncludesTooDeep",
     [](const fs::path& d) {
       for (int k = 0; k < 17; ++k) {
         Write(d, "d" + std::to_string(k) + ".cti", "include d" + std::to_string(k + 1) + ".cti\n");
       }
       Write(d, "d17.cti", "lowercase a 1\n");
     },
     "@/d0.cti", "@/d16.cti:1: includes nest more than 16 deep"},
    {"IncludesTooManyFiles",
     [](const fs::path& d) {
       std::string lines;
       for (int k = 0; k < 256; ++k) lines += "include leaf.cti\n";
       Write(d, "t.ctb", lines);
       Write(d, "leaf.cti", "lowercase a 1\n");
     },
     "@/t.ctb", "the table and its includes come to more than 256 files"},
    {"IncludesTooManyBytes",
     [](const fs::path& d) {
       Write(d, "t.ctb", "include a.cti\ninclude b.cti\n");
       Sparse(d / "a.cti", 3 << 20);
       Sparse(d / "b.cti", 2 << 20);
     },
     "@/t.ctb", "the table and its includes come to more than 4194304 bytes (4 MiB)"},
    {"ZeroInTheName", [](const fs::path&) {}, std::string("en-ueb-g2.ctb\0x", 15),
     "the name holds a zero byte"},
};
INSTANTIATE_TEST_SUITE_P(Tables, HostileTableTest, testing::ValuesIn(kHostile),
                         [](const auto& p) { return std::string(p.param.Name); });

// What the checks allow: every installed table (some include one file twice, some nest six
// deep, the largest holds 1.5 MB), and a table that includes another one twice.
TEST(TableFiles, LetEveryInstalledTableAndRepeatedIncludesThrough) {
  for (const TableInfo& table : InstalledTables()) {
    EXPECT_NO_THROW(CheckTableFiles(table.File)) << table.File;
  }
  test::TempDir dir;
  Write(dir.Path(), "t.ctb", "include en-ueb-g1.ctb\ninclude en-ueb-g1.ctb\n");
  EXPECT_EQ(MakeTranslator((dir / "t.ctb").string())->Translate("ab").Lines.size(), 1u);
}

// liblouis's own reads go through the same checks, so an include our scan did not see (liblouis
// reads what its parser makes of a line) still ends after 16 levels, not in a stack overflow.
TEST(TableFiles, LiblouisReadsOnlyCheckedFilesAndNoDeeperThanTheLimit) {
  test::TempDir dir;
  Write(dir.Path(), "t.ctb", "lowercase a 1\n");
  ASSERT_EQ(::mkfifo((dir / "f.ctb").c_str(), 0644), 0);
  const std::string table = (dir / "t.ctb").string();
  LouisSession session;
  ASSERT_NE(ResolveForLouis(table.c_str(), nullptr), nullptr);
  for (int level = 1; level <= kMaxIncludeDepth; ++level) {
    char** files = ResolveForLouis("t.ctb", table.c_str());
    ASSERT_NE(files, nullptr) << level;
    EXPECT_EQ(files[0], table);
    EXPECT_EQ(files[1], nullptr);
  }
  EXPECT_EQ(ResolveForLouis("t.ctb", table.c_str()), nullptr);
  EXPECT_EQ(session.Errors(""), table + ": includes nest more than 16 deep");

  LouisSession::Log("-");
  EXPECT_EQ(ResolveForLouis((dir / "f.ctb").c_str(), nullptr), nullptr);
  EXPECT_EQ(ResolveForLouis("no-such-table.ctb", nullptr), nullptr);
  EXPECT_EQ(session.Errors(""), table + ": includes nest more than 16 deep; -; " +
                                    (dir / "f.ctb").string() +
                                    " is a FIFO, not a regular file; Cannot resolve table "
                                    "'no-such-table.ctb'");
}

// Found as liblouis finds a table: beside the file that names it, then as given (absolute or
// from the current folder), then in the table folders.
TEST(TableFiles, AreFoundWhereLiblouisLooks) {
  test::TempDir dir;
  fs::create_directory(dir / "sub");
  Write(dir / "sub", "beside.cti", "");
  Write(dir.Path(), "beside.cti", "");
  const std::string base = (dir / "sub" / "t.ctb").string();
  EXPECT_EQ(FindTableFile("beside.cti", &base), (dir / "sub" / "beside.cti").string());
  EXPECT_EQ(FindTableFile((dir / "beside.cti").string(), nullptr), (dir / "beside.cti").string());
  EXPECT_EQ(FindTableFile("en-ueb-g2.ctb", &base),
            std::string(VELTRANE_LOUIS_TABLES_DIR) + "/en-ueb-g2.ctb");
  EXPECT_EQ(FindTableFile((dir / "sub").string(), nullptr), std::nullopt) << "a folder is passed over";
  EXPECT_EQ(FindTableFile("", nullptr), std::nullopt);
}

}  // namespace
}  // namespace veltrane::translate
