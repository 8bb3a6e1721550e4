// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/plate_writers.h"

#include <algorithm>

namespace veltrane::plate {

const PlateWriters& WritersFor(bool solid) {
  static const PlateWriters tiles{{formats::FindFileWriter("ascii")}, formats::FindFileWriter("ascii")};
  static const PlateWriters solidPlate{
      {formats::FindFileWriter("3mf"), formats::FindFileWriter("binary"), formats::FindFileWriter("ascii")},
      formats::FindFileWriter("binary")};
  return solid ? solidPlate : tiles;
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
