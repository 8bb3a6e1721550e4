// SPDX-License-Identifier: GPL-3.0-or-later
// Click on Convert to the first frame of the new plate, in the real window: a press and release
// on the Convert picture, the conversion, and the view's next frame put on screen (its
// frameSwapped), for plates of ordinary text 20 cells to a row, of the tiles and of the solid
// plate (Model: Solid, ada). Needs a display (Xvfb); run with LP_NUM_THREADS=2 to see what a
// two-core machine gets from Mesa's llvmpipe. The window's settings go to a folder of the run's
// own.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_heap.h"
#include "bench_text.h"
#include "plate/part_library.h"
#include "ui/main_window.h"
#include "ui/preview_widget.h"

namespace {

using namespace veltrane;

using bench::Text;

// The plate of state.range(0) cells, of the model at index state.range(1) of the Model choice
// (0: tiles, 1: solid, ada).
void ClickToFirstFrame(benchmark::State& state) {
  QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane")).clear();
  ui::TForm1 form(plate::PartLibrary(VELTRANE_DATA_DIR));
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    state.SkipWithError("the window did not show (is DISPLAY set?)");
    return;
  }
  form.Shape1MouseMove(Qt::LeftButton, 1000, 0);  // the knob to the right end: 20 cells a row
  auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Edit4"));
  auto* convert = form.findChild<QWidget*>(QStringLiteral("Image10"));
  auto* view = form.findChild<ui::PreviewWidget*>(QStringLiteral("GLSceneViewer1"));
  form.findChild<QComboBox*>(QStringLiteral("ModelBox"))
      ->setCurrentIndex(static_cast<int>(state.range(1)));
  edit->setText(QString::fromStdString(Text(static_cast<int>(state.range(0)))));
  int swapped = 0;
  QObject::connect(view, &QOpenGLWidget::frameSwapped, [&swapped] { ++swapped; });
  QTest::qWait(200);  // the first frames of the empty window
  for (auto _ : state) {
    const int before = swapped;
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(convert, Qt::LeftButton);
    while (swapped == before && clock.elapsed() < 30000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
  }
  state.counters["instances"] = static_cast<double>(form.State().FreeForms.size());
}

void BM_ClickToFirstFrame(benchmark::State& state) { ClickToFirstFrame(state); }

BENCHMARK(BM_ClickToFirstFrame)
    ->ArgNames({"cells", "solid"})
    ->Args({1000, 0})
    ->Args({5000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  veltrane::bench::TuneHeapUnlessAsked(argc, argv);
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
