// SPDX-License-Identifier: GPL-3.0-or-later
// The window's pictures as the program loads them: sizes, colours, the shadow's rows.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdlib>
#include <ostream>

#include "preview/jpeg_image.h"

namespace veltrane::ui {
namespace {

using preview::LoadJpeg;

// Loads each picture from the program's resources with LoadJpeg and checks the decoded pixels. One
// table drives the size and corner checks; the button faces, the shadow and the logo then get
// colour checks of their own. Limits on colour leave room for the small errors of JPEG
// compression.
struct PictureCase {
  const char* path;
  int width;
  int height;
};

class PictureTest : public ::testing::TestWithParam<PictureCase> {};

const PictureCase kPictures[] = {
    {":/pictures/convert.jpg", 128, 32}, {":/pictures/save.jpg", 160, 32},
    {":/pictures/print.jpg", 178, 32},   {":/pictures/exit.jpg", 128, 32},
    {":/pictures/shadow.jpg", 25, 8},    {":/pictures/logo.jpg", 300, 71},
};

TEST_P(PictureTest, DecodesAtItsSizeOnWhite) {
  const PictureCase& c = GetParam();
  const QImage image = LoadJpeg(QString::fromLatin1(c.path));
  ASSERT_FALSE(image.isNull()) << c.path;
  EXPECT_EQ(image.width(), c.width);
  EXPECT_EQ(image.height(), c.height);
  // Height 8 picks out the shadow, the one row of the table with it; its size is still checked
  // above.
  if (c.height == 8) return;  // the shadow has no white corner at the top
  // Top left and bottom right; for a 128 x 32 picture these are (0, 0) and (127, 31).
  for (const QPoint corner : {QPoint(0, 0), QPoint(c.width - 1, c.height - 1)}) {
    const QColor colour = image.pixelColor(corner);
    EXPECT_GE(colour.red(), 250) << c.path;
    EXPECT_GE(colour.green(), 250) << c.path;
    EXPECT_GE(colour.blue(), 250) << c.path;
  }
}

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.path; }

INSTANTIATE_TEST_SUITE_P(Window, PictureTest, ::testing::ValuesIn(kPictures));

// The faces are orange #FF6F00 on white and nothing else: every pixel lies between the two
// (full red), and the face holds solid orange somewhere.
class ButtonFaceTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ButtonFaceTest, IsDrawnInOrangeOnWhiteOnly) {
  const QImage image = LoadJpeg(QString::fromLatin1(GetParam()));
  ASSERT_FALSE(image.isNull());
  bool solidOrange = false;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // White and the orange both have red 255, so a dark or blue pixel fails here. The assert
      // stops at the first bad pixel instead of reporting thousands.
      ASSERT_GE(c.red(), 235) << GetParam() << " at " << x << "," << y;
      // Green 111 is the 6F of the orange: 103 to 119 passes, with blue at most 10. Blended edge
      // pixels have more green and blue, so only the solid face counts.
      if (std::abs(c.green() - 111) <= 8 && c.blue() <= 10) solidOrange = true;
    }
  }
  EXPECT_TRUE(solidOrange) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Window, ButtonFaceTest,
                         ::testing::Values(":/pictures/convert.jpg", ":/pictures/save.jpg",
                                           ":/pictures/print.jpg", ":/pictures/exit.jpg"));

TEST(ShadowPicture, HasTheGrayRowsTopToBottomTheSameAcross) {
  const QImage image = LoadJpeg(QStringLiteral(":/pictures/shadow.jpg"));
  ASSERT_FALSE(image.isNull());
  // One gray level for each row, darkest at the top. Red may differ by 1, but green and blue must
  // equal it exactly, so no tint passes.
  const int rows[8] = {163, 202, 225, 239, 252, 254, 255, 255};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      EXPECT_NEAR(c.red(), rows[y], 1) << x << "," << y;
      EXPECT_EQ(c.red(), c.green());
      EXPECT_EQ(c.red(), c.blue());
    }
  }
}

TEST(LogoPicture, IsDarkOnWhite) {
  const QImage image = LoadJpeg(QStringLiteral(":/pictures/logo.jpg"));
  ASSERT_FALSE(image.isNull());
  bool dark = false;
  // Both loops end at the first pixel with a gray level under 70; an all-white picture is scanned
  // whole and fails.
  for (int y = 0; y < image.height() && !dark; ++y) {
    for (int x = 0; x < image.width() && !dark; ++x) dark = qGray(image.pixel(x, y)) < 70;
  }
  EXPECT_TRUE(dark);
}

}  // namespace
}  // namespace veltrane::ui
