// SPDX-License-Identifier: GPL-3.0-or-later
// A long conversion's feedback in the real window: the busy cursor and the status line's
// percentage, seen where the user sees them (the status label's own paint events and the
// application's cursor while they happen), and what is left once the conversion is over.
#include <gtest/gtest.h>

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QObject>

#include <chrono>
#include <string>
#include <vector>

#include "test_support.h"
#include "ui/preview_widget.h"
#include "window_fixture.h"

namespace veltrane::ui {
namespace {

using std::chrono::milliseconds;

// What the status label showed each time it was painted, whether the busy cursor was up, and
// how often the 3D view had drawn by then.
class PaintLog : public QObject {
 public:
  explicit PaintLog(const PreviewWidget& view) : m_view(view) {}

  struct Paint {
    QString text;
    bool busy;
    int viewPaints;
  };

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const QCursor* cursor = QGuiApplication::overrideCursor();
      paints.push_back({static_cast<QLabel*>(watched)->text(),
                        cursor && cursor->shape() == Qt::BusyCursor, m_view.PaintCount()});
    }
    return false;
  }

  std::vector<Paint> paints;

 private:
  const PreviewWidget& m_view;
};

struct FeedbackCase {
  const char* name;
  ConversionFeedback::Delays delays;
  bool dotFileThere;
  const char* text;
  std::vector<QString> percentsPainted;  // in order, each with the busy cursor up
  const char* statusAfter;
  friend void PrintTo(const FeedbackCase& c, std::ostream* out) { *out << c.name; }
};

class ConversionFeedbackTest : public WindowTest,
                               public ::testing::WithParamInterface<FeedbackCase> {};

TEST_P(ConversionFeedbackTest, ShowsBusyAndPercentOnlyWhileItRunsLong) {
  const FeedbackCase& c = GetParam();
  test::TempDir parts;
  test::CopyParts(parts.Path(), {"braille_support2.stl"});
  if (c.dotFileThere) test::CopyParts(parts.Path(), {"braille_dot.stl"});
  TForm1& form = Open(plate::PartLibrary(parts.Path()));
  form.SetConversionFeedbackDelays(c.delays);
  Type(QString::fromUtf8(c.text));
  QLabel* status = Find<QLabel>("Label7");
  const auto* view = Find<PreviewWidget>("GLSceneViewer1");
  const int viewPaintsBefore = view->PaintCount();
  PaintLog log(*view);
  status->installEventFilter(&log);

  Click("Image10");
  status->removeEventFilter(&log);

  std::vector<QString> percents;
  for (const PaintLog::Paint& paint : log.paints) {
    if (!paint.text.startsWith(QStringLiteral("Converting"))) continue;
    percents.push_back(paint.text);
    EXPECT_TRUE(paint.busy) << paint.text.toStdString() << " painted without the busy cursor";
    EXPECT_EQ(paint.viewPaints, viewPaintsBefore) << "the view drew a plate half built";
  }
  EXPECT_EQ(percents, c.percentsPainted);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy cursor stayed";
  EXPECT_EQ(Status(), QString::fromUtf8(c.statusAfter));
  EXPECT_EQ(m_errors.size(), c.dotFileThere ? 0u : 1u);
}

const ConversionFeedbackTest::ParamType kFeedbackCases[] = {
    // Every cell counts as long: one repaint per percentage step, then the usual status.
    {"LongConversion", {milliseconds(0), milliseconds(0)}, true, "abcd",
     {"Converting: 25%", "Converting: 50%", "Converting: 75%", "Converting: 100%"},
     "Text converted in 4 cols and 1 rows."},
    // Busy soon, but never long enough for a percentage.
    {"BusyOnly", {milliseconds(0), milliseconds(60000)}, true, "abcd", {},
     "Text converted in 4 cols and 1 rows."},
    // The ordinary quick conversion shows neither.
    {"Quick", ConversionFeedback::Delays{}, true, "abcd", {},
     "Text converted in 4 cols and 1 rows."},
    // A part file error after the first cell: the status line gets its old text back.
    {"FailsAfterTheFirstCell", {milliseconds(0), milliseconds(0)}, false, " a",
     {"Converting: 50%"}, "Veltrane started."},
};

INSTANTIATE_TEST_SUITE_P(Window, ConversionFeedbackTest, ::testing::ValuesIn(kFeedbackCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace veltrane::ui
