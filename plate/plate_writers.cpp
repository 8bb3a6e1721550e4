// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/plate_writers.h"

#include <algorithm>

#include "formats/braille_files.h"

namespace veltrane::plate {

const PlateWriters& WritersFor(bool solid) {
  static const PlateWriters tiles{{formats::FindFileWriter("ascii")}, formats::FindFileWriter("ascii")};
  static const PlateWriters solidPlate{
      {formats::FindFileWriter("3mf"), formats::FindFileWriter("binary"), formats::FindFileWriter("ascii")},
      formats::FindFileWriter("binary")};
  return solid ? solidPlate : tiles;
}

namespace {

PlateWriters WithBraille(PlateWriters writers) {
  for (const formats::FileWriter& braille : formats::BrailleFileWriters()) {
    writers.Offered.push_back(&braille);
  }
  return writers;
}

}  // namespace

const PlateWriters& SaveDialogWritersFor(bool solid) {
  static const PlateWriters tiles = WithBraille(WritersFor(false));
  static const PlateWriters solidPlate = WithBraille(WritersFor(true));
  return solid ? solidPlate : tiles;
}

const PlateWriters& SheetWriters() {
  static const PlateWriters sheet =
      WithBraille({{formats::FindFileWriter("3mf")}, formats::FindFileWriter("3mf")});
  return sheet;
}

const formats::FileWriter& WriterForFileName(const PlateWriters& writers, std::string_view fileName) {
  const std::string suffix = formats::FileSuffix(fileName);
  for (const formats::FileWriter* writer : writers.Offered) {
    if (!suffix.empty() && writer->Suffix == suffix) return *writer;
  }
  return *writers.Unsuffixed;
}

bool Offers(const PlateWriters& writers, const formats::FileWriter& writer) {
  return std::find(writers.Offered.begin(), writers.Offered.end(), &writer) != writers.Offered.end();
}

}  // namespace veltrane::plate
