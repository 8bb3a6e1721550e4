// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV reader and the batch list read through it: RFC 4180's quoting, the line breaks of
// every system, a byte order mark, and faults named by their line with the records after them
// still read.
#include "batch/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/label_list.h"

namespace veltrane::batch {
namespace {

// Holds two readers to tables of input bytes and expected results, with gtest running one named
// test per table row. ReadCsvRecords reports a fault inside the record it belongs to.
// ReadLabelList returns bad rows and warnings beside the labels it could read, and throws
// EBatchFile when the file as a whole is refused. The plain tests at the end cover those refusals,
// the limit on labels and the format taken from a file name. Messages are compared in full, so
// rewording one in a reader means changing it here too.
struct Record {
  std::size_t Line;
  std::vector<std::string> Fields;
  std::string Error = {};
};

struct CsvCase {
  const char* Name;
  std::string Text;
  std::vector<Record> Records;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of CsvCase.
// Failures then show the case's name instead of a dump of the struct.
void PrintTo(const CsvCase& c, std::ostream* out) { *out << c.Name; }

class CsvReaderTest : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvReaderTest, ReadsTheRecordsAndTheirLines) {
  const CsvCase& c = GetParam();
  const std::vector<CsvRecord> records = ReadCsvRecords(c.Text);
  // Fatal on purpose: with differing counts the loop below would index past the end of c.Records.
  ASSERT_EQ(records.size(), c.Records.size());
  for (std::size_t k = 0; k < records.size(); ++k) {
    SCOPED_TRACE("record " + std::to_string(k));
    EXPECT_EQ(records[k].Line, c.Records[k].Line);
    EXPECT_EQ(records[k].Fields, c.Records[k].Fields);
    // Compared for good records too, so a case that leaves Error out demands an empty one.
    EXPECT_EQ(records[k].Error, c.Records[k].Error);
  }
}

constexpr char kStrayQuote[] = "a double quote inside a field that does not start with one";
constexpr char kAfterQuote[] = "text after the closing quote of a field";
constexpr char kNeverClosed[] = "a quoted field that is never closed";

const CsvCase kCsvCases[] = {
    {"Plain", "text,name\nRoom 1,A\n", {{1, {"text", "name"}}, {2, {"Room 1", "A"}}}},
    {"NoLineBreakAtTheEnd", "a,b", {{1, {"a", "b"}}}},
    {"CommaInQuotes", "\"Room 1, north\",A", {{1, {"Room 1, north", "A"}}}},
    {"DoubledQuotes", "\"Say \"\"hi\"\"\",\"\"", {{1, {"Say \"hi\"", ""}}}},
    {"LineBreakInQuotesCountsItsLine", "\"Room\n101\",x\nnext,y",
     {{1, {"Room\n101", "x"}}, {3, {"next", "y"}}}},
    {"CrLfInQuotesBecomesLf", "\"a\r\nb\"\r\nc\r\n", {{1, {"a\nb"}}, {3, {"c"}}}},
    {"CrLfLineEnds", "a,b\r\nc,d\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
    {"LoneCrLineEnds", "a\rb\r", {{1, {"a"}}, {2, {"b"}}}},
    {"ByteOrderMarkSkipped", "\xEF\xBB\xBFtext\nA", {{1, {"text"}}, {2, {"A"}}}},
    {"EmptyLinesAreNoRecords", "a\n\n\r\n\nb\n", {{1, {"a"}}, {5, {"b"}}}},
    {"EmptyFields", ",,\na,\n", {{1, {"", "", ""}}, {2, {"a", ""}}}},
    {"SpacesKept", " a , b ", {{1, {" a ", " b "}}}},
    {"Utf8Kept", "Küche,☃", {{1, {"Küche", "☃"}}}},
    {"StrayQuoteSkipsItsLine", "ab\"c,d\nok", {{1, {}, kStrayQuote}, {2, {"ok"}}}},
    {"TextAfterClosingQuote", "\"ab\"c,d\nok", {{1, {}, kAfterQuote}, {2, {"ok"}}}},
    {"FaultOnTheSecondLineOfARecord", "\"a\nb\"c\nok", {{1, {}, kAfterQuote}, {3, {"ok"}}}},
    // The quote opened on line 2 would take the rest of the file: the lines after it are read
    // again on their own.
    {"QuoteNeverClosed", "x\n\"never closed,\nok,1\nmore",
     {{1, {"x"}}, {2, {}, kNeverClosed}, {3, {"ok", "1"}}, {4, {"more"}}}},
    {"Empty", "", {}},
};

// gtest builds the test name from Name, which must therefore be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CsvReaderTest, testing::ValuesIn(kCsvCases),
                         [](const auto& p) { return std::string(p.param.Name); });

// --- The batch list -------------------------------------------------------------------------

struct ListLabel {
  std::size_t Line;
  std::string Text;
  std::string Name = {};
  // The default is also what the reader must give for a blank copies field, as in row "D," of the
  // Copies case.
  int Copies = 1;
  std::string PrintText = {};
};

struct ListCase {
  const char* Name;
  std::string Bytes;
  ListFormat Format;
  std::vector<ListLabel> Labels;
  // Left out of a case, Errors and Warnings still count: the test then requires both lists to be
  // empty.
  std::vector<RowError> Errors = {};
  std::vector<std::string> Warnings = {};
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.Name; }

class LabelListTest : public testing::TestWithParam<ListCase> {};

TEST_P(LabelListTest, ReadsTheLabelsAndTheBadRows) {
  const ListCase& c = GetParam();
  const LabelList list = ReadLabelList(c.Bytes, c.Format);
  ASSERT_EQ(list.Labels.size(), c.Labels.size());
  for (std::size_t k = 0; k < list.Labels.size(); ++k) {
    SCOPED_TRACE("label " + std::to_string(k));
    EXPECT_EQ(list.Labels[k].Line, c.Labels[k].Line);
    EXPECT_EQ(list.Labels[k].Text, c.Labels[k].Text);
    EXPECT_EQ(list.Labels[k].Name, c.Labels[k].Name);
    EXPECT_EQ(list.Labels[k].Copies, c.Labels[k].Copies);
    EXPECT_EQ(list.Labels[k].PrintText, c.Labels[k].PrintText);
  }
  EXPECT_EQ(list.Errors, c.Errors);
  EXPECT_EQ(list.Warnings, c.Warnings);
}

constexpr ListFormat kAuto = ListFormat::Auto;
constexpr ListFormat kCsv = ListFormat::Csv;
constexpr ListFormat kLines = ListFormat::Lines;

const ListCase kListCases[] = {
    {"LinesSkipBlankOnes", "Room 100\nRoom 101\r\n\n \t\nRoom, 102\n", kAuto,
     {{1, "Room 100"}, {2, "Room 101"}, {5, "Room, 102"}}},
    {"LinesKeepQuotesAsTheyStand", "\"Exit\"\n", kAuto, {{1, "\"Exit\""}}},
    {"CsvFoundByItsHeader", "\xEF\xBB\xBFname,text,copies\r\nDoor A,Room 100,2\r\n", kAuto,
     {{2, "Room 100", "Door A", 2}}},
    {"CsvAllColumns", "text,print_text,name,copies\n\"Room\n100\",ROOM 100,,\n", kCsv,
     {{2, "Room\n100", "", 1, "ROOM 100"}}},
    {"HeaderOfUnknownWordsIsALabel", "text,more\nB\n", kAuto, {{1, "text,more"}, {2, "B"}}},
    {"UpperCaseTextIsNoHeader", "Text\nB\n", kAuto, {{1, "Text"}, {2, "B"}}},
    {"ForcedLines", "text\nB\n", kLines, {{1, "text"}, {2, "B"}}},
    {"MissingColumnInARow", "text,name\nRoom 1\nRoom 2,B\nRoom 3,C,extra\n", kAuto,
     {{3, "Room 2", "B"}},
     {{2, "1 field where the header has 2"}, {4, "3 fields where the header has 2"}}},
    {"Copies", "text,copies\nA,two\nB,0\nC, 3 \nD,\nE,1001\n", kAuto, {{4, "C", "", 3}, {5, "D"}},
     {{2, "copies must be a whole number from 1 to 1000, not \"two\""},
      {3, "copies must be a whole number from 1 to 1000, not \"0\""},
      {6, "copies must be a whole number from 1 to 1000, not \"1001\""}}},
    {"BadCsvRowNamedByLine", "text,name\n\"A\"x,1\nB,2\n", kAuto, {{3, "B", "2"}},
     {{2, "text after the closing quote of a field"}}},
    {"UnknownColumnWarned", "text,room type\nA,office\n", kCsv, {{2, "A"}}, {},
     {"column \"room type\" is not used"}},
    {"EmptyTextKeptForTheCheck", "text,name\n,Door\n", kCsv, {{2, "", "Door"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LabelListTest, testing::ValuesIn(kListCases),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST(LabelListTest, RefusesFilesWithoutLabelsOrAUsableHeader) {
  struct Refused {
    std::string Bytes;
    ListFormat Format;
    std::string Message;
  };
  // Most of these force Csv, because under Auto a first line that is not taken for a header would
  // be read as a label instead of being refused.
  const Refused cases[] = {
      {"", kAuto, "The batch file holds no labels"},
      {"\n \n", kAuto, "The batch file holds no labels"},
      {"name,copies\nA,1\n", kCsv, "The batch file's header has no \"text\" column"},
      {"text,name,text\nA,B,C\n", kCsv, "The batch file's header names the column \"text\" twice"},
      {"text\n", kCsv, "The batch file holds a header but no labels"},
      {"\"text\n", kCsv, "The batch file's header on line 1 cannot be read: a quoted field that "
                         "is never closed"},
      {std::string(kMaxBatchBytes + 1, 'a'), kAuto, "The batch file is larger than 16 MiB"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.Message);
    try {
      ReadLabelList(c.Bytes, c.Format);
      // Without this a call that returns normally would pass unnoticed. It is not fatal, so the
      // remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const EBatchFile& error) {
      EXPECT_EQ(error.what(), c.Message);
    }
  }
}

TEST(LabelListTest, RefusesMoreLabelsThanABatchHolds) {
  std::string bytes;
  // The <= writes one label more than the limit, at two bytes each.
  for (std::size_t k = 0; k <= kMaxBatchLabels; ++k) bytes += "a\n";
  EXPECT_THROW(ReadLabelList(bytes), EBatchFile);
  // Drops the last "a\n", leaving exactly kMaxBatchLabels. That this text is accepted shows the
  // limit itself is allowed.
  bytes.resize(bytes.size() - 2);
  EXPECT_EQ(ReadLabelList(bytes).Labels.size(), kMaxBatchLabels);
}

// The ending counts in either case, but "csv" without a dot is no ending. Names that do not settle
// the format give Auto, which leaves the choice to the file's content.
TEST(LabelListTest, CsvNamesGiveTheFormat) {
  EXPECT_EQ(ListFormatOfName("rooms.csv"), ListFormat::Csv);
  EXPECT_EQ(ListFormatOfName("ROOMS.CSV"), ListFormat::Csv);
  EXPECT_EQ(ListFormatOfName("rooms.txt"), ListFormat::Auto);
  EXPECT_EQ(ListFormatOfName("csv"), ListFormat::Auto);
  EXPECT_EQ(ListFormatOfName("-"), ListFormat::Auto);
}

}  // namespace
}  // namespace veltrane::batch
