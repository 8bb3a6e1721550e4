// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tells assistive technology about a plate: the 3D view's description and the
// braille panel's rows, for plates laid out by the conversion.
#include <gtest/gtest.h>

#include <QString>

#include <initializer_list>
#include <ostream>
#include <string>

#include "core/placed_cells.h"
#include "ui/accessibility.h"
#include "ui/braille_panel.h"
#include "walk_text.h"

namespace veltrane::ui {
namespace {

// Unicode braille from raised dot numbers (dot n is bit n - 1 of the pattern's offset).
QString Cell(std::initializer_list<int> dots) {
  char16_t code = 0x2800;
  for (const int dot : dots) code |= static_cast<char16_t>(1 << (dot - 1));
  return QString(QChar(code));
}

struct PlateCase {
  const char* text;
  int colLength;
  const char* description;
  QString rows;  // the panel's text, a line a row
};

void PrintTo(const PlateCase& c, std::ostream* out) {
  *out << '"' << c.text << "\" in rows of " << c.colLength;
}

class PlateTextTest : public ::testing::TestWithParam<PlateCase> {};

const QString kMark = QStringLiteral("\n");
const QString kCapital = Cell({6});
const QString kNumber = Cell({3, 4, 5, 6});

const PlateCase kPlates[] = {
    {"", 10, "Empty Braille plate: the text gave no cells", QString()},
    {"a", 10, "Braille plate, 1 cell in 1 row", Cell({1})},
    {"Hi", 10, "Braille plate, 3 cells in 1 row", kCapital + Cell({1, 2, 5}) + Cell({2, 4})},
    {"Hi", 2, "Braille plate, 3 cells in 2 rows",
     kCapital + Cell({1, 2, 5}) + kMark + Cell({2, 4})},
    // A full last row makes no empty row after it.
    {"ab", 1, "Braille plate, 2 cells in 2 rows", Cell({1}) + kMark + Cell({1, 2})},
    {"a b", 10, "Braille plate, 3 cells in 1 row", Cell({1}) + Cell({}) + Cell({1, 2})},
    {"2024", 3, "Braille plate, 8 cells in 3 rows",
     kNumber + Cell({1, 2}) + kNumber + kMark + Cell({2, 4, 5}) + kNumber + Cell({1, 2}) +
         kMark + kNumber + Cell({1, 4, 5})},
};

TEST_P(PlateTextTest, DescribesThePlateAndWritesItsRows) {
  const PlateCase& c = GetParam();
  core::LayoutState state;
  state.ColLength = c.colLength;
  core::PlacedCells cells;
  test::WalkText(state, c.text, cells);
  EXPECT_EQ(PlateDescription(cells), QString::fromUtf8(c.description));
  EXPECT_EQ(BrailleRows(cells).join(QLatin1Char('\n')), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Window, PlateTextTest, ::testing::ValuesIn(kPlates));

// A solid plate is described with its size: the box around its vertices, in millimetres.
TEST(PlateDescriptionTest, SolidPlateTellsItsSize) {
  core::LayoutState state;
  state.ColLength = 2;
  core::PlacedCells cells;
  test::WalkText(state, "Hi", cells);
  scene::IndexedMesh solid;
  solid.Vertices = {{-2.5f, 1.0f, 0.0f}, {43.1f, -13.55f, 2.75f}, {10.0f, 0.0f, 1.0f}};
  solid.Triangles = {{0, 1, 2}};
  EXPECT_EQ(PlateDescription(cells, &solid),
            QStringLiteral("Solid Braille plate, 3 cells in 2 rows, 45.6 by 14.55 by 2.75 mm"));
}

}  // namespace
}  // namespace veltrane::ui
