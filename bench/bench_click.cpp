// SPDX-License-Identifier: GPL-3.0-or-later
// Click on Convert to the first frame of the new plate, in the real window: a press and release
// on the Convert picture, the conversion, and the view's next frame put on screen (its
// frameSwapped), for plates of ordinary text 20 cells to a row, of the tiles and of the solid
// plate (Model: Solid, ada); and the frames a drag on the view brings after it. Needs a display (Xvfb); run with LP_NUM_THREADS=2 to see what a
// two-core machine gets from Mesa's llvmpipe. The window's settings go to a folder of the run's
// own.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>
#include <utility>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_heap.h"
#include "outside_events.h"
#include "bench_text.h"
#include "plate/part_library.h"
#include "ui/main_window.h"
#include "ui/preview_widget.h"

namespace {

using namespace veltrane;

using bench::Text;

// The window at its default size, with the text of state.range(0) cells typed, the model at
// index state.range(1) of the Model choice (0: tiles, 1: solid, ada) chosen, the dots at the
// detail the view can show or at full detail (state.range(2)), 20 cells a row.
struct Window {
  explicit Window(benchmark::State& state) {
    QSettings(QStringLiteral("Quorvel"), QStringLiteral("Veltrane")).clear();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
      state.SkipWithError("the window did not show (is DISPLAY set?)");
      return;
    }
    form.Shape1MouseMove(Qt::LeftButton, 1000, 0);  // the knob to the right end: 20 cells a row
    edit = form.findChild<QLineEdit*>(QStringLiteral("Edit4"));
    convert = form.findChild<QWidget*>(QStringLiteral("Image10"));
    view = form.findChild<ui::PreviewWidget*>(QStringLiteral("GLSceneViewer1"));
    form.findChild<QComboBox*>(QStringLiteral("ModelBox"))
        ->setCurrentIndex(static_cast<int>(state.range(1)));
    view->SetRenderOptions({.LevelsOfDetail = state.range(2) != 0});
    edit->setText(QString::fromStdString(Text(static_cast<int>(state.range(0)))));
    QObject::connect(view, &QOpenGLWidget::frameSwapped, [this] { ++swapped; });
    QTest::qWait(200);  // the first frames of the empty window
    shown = true;
  }

  // Waits (handling events) until the view put a frame on screen after `before` frames.
  bool WaitForFrame(int before) {
    QElapsedTimer clock;
    clock.start();
    while (swapped == before && clock.elapsed() < 30000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return swapped > before;
  }

  ui::TForm1 form{plate::PartLibrary(VELTRANE_DATA_DIR)};
  QLineEdit* edit = nullptr;
  QWidget* convert = nullptr;
  ui::PreviewWidget* view = nullptr;
  int swapped = 0;
  bool shown = false;
};

void ClickToFirstFrame(benchmark::State& state) {
  Window window(state);
  if (!window.shown) return;
  ui::TForm1& form = window.form;
  QWidget* convert = window.convert;
  int& swapped = window.swapped;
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

// A drag on the view after Convert, as the pointer moves: one movement of three pixels, then
// the frame it brings on screen, again and again; the time per frame and the frames a second.
void OrbitWhileDragging(benchmark::State& state) {
  Window window(state);
  if (!window.shown) return;
  QTest::mouseClick(window.convert, Qt::LeftButton);
  if (!window.WaitForFrame(0)) {
    state.SkipWithError("the plate was never drawn");
    return;
  }
  QTest::qWait(100);
  QWidget* view = window.view;
  QPoint at(400, 240);
  QTest::mousePress(view, Qt::LeftButton, {}, at);
  int step = 3;
  for (auto _ : state) {
    if (at.x() > 700 || at.x() < 100) step = -step;
    at += QPoint(step, 0);
    const int before = window.swapped;
    QElapsedTimer clock;
    clock.start();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
    window.WaitForFrame(before);
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
  }
  QTest::mouseRelease(view, Qt::LeftButton, {}, at);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Handles the window's events for a few milliseconds.
void Pump() { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); }

// The watcher of the view's area of the window's screen, driven from outside.
std::unique_ptr<bench::OutsideEvents> WatchFromOutside(benchmark::State& state, Window& window) {
  const QRect area(window.view->mapTo(&window.form, QPoint(0, 0)), window.view->size());
  auto outside = std::make_unique<bench::OutsideEvents>(window.form.winId(), area);
  if (!outside->Available()) state.SkipWithError("no X display with XTest and Damage");
  return outside;
}

// As ClickToFirstFrame, the press and release made by the X server (XTest) on the Convert
// picture, the time taken to the first frame on screen (Damage) that changes the view's area:
// the text alternates between two that differ in their first cell, untimed, so that every
// Convert brings a new picture.
void OutsideClickToFirstFrame(benchmark::State& state) {
  Window window(state);
  if (!window.shown) return;
  const auto outside = WatchFromOutside(state, window);
  if (!outside->Available()) return;
  const QPoint centre = window.convert->mapToGlobal(window.convert->rect().center());
  outside->MoveTo(centre.x(), centre.y());
  QTest::qWait(100);
  const QString text = window.edit->text();
  const QString other = QStringLiteral("z") + text.mid(1);
  int onScreen = 0;
  for (auto _ : state) {
    window.edit->setText(state.iterations() % 2 ? text : other);
    QTest::qWait(50);
    outside->Forget();
    outside->Remember();
    QElapsedTimer clock;
    clock.start();
    outside->Button(true);
    outside->Button(false);
    onScreen += outside->WaitForChange(Pump, 30000);
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
    QTest::qWait(50);  // the frames after the first
  }
  if (onScreen < state.iterations()) state.SkipWithError("a click brought no frame on screen");
}

// As OrbitWhileDragging, the drag made by the X server (XTest), each movement's time taken to
// the next change of the view's area on screen (Damage).
void OutsideOrbitWhileDragging(benchmark::State& state) {
  Window window(state);
  if (!window.shown) return;
  const auto outside = WatchFromOutside(state, window);
  if (!outside->Available()) return;
  QTest::mouseClick(window.convert, Qt::LeftButton);
  if (!window.WaitForFrame(0)) {
    state.SkipWithError("the plate was never drawn");
    return;
  }
  QTest::qWait(100);
  const QPoint origin = window.view->mapToGlobal(QPoint(0, 0));
  QPoint at(400, 240);
  outside->MoveTo(origin.x() + at.x(), origin.y() + at.y());
  outside->Button(true);
  QTest::qWait(100);
  int step = 3, onScreen = 0;
  const int swappedBefore = window.swapped;
  for (auto _ : state) {
    if (at.x() > 700 || at.x() < 100) step = -step;
    at += QPoint(step, 0);
    outside->Forget();
    QElapsedTimer clock;
    clock.start();
    outside->MoveTo(origin.x() + at.x(), origin.y() + at.y());
    onScreen += outside->WaitForFrame(Pump, 30000);
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
  }
  outside->Button(false);
  QTest::qWait(100);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // The frames the view swapped in, as a check on those seen on screen.
  state.counters["swapped"] = static_cast<double>(window.swapped - swappedBefore);
  if (onScreen < state.iterations()) state.SkipWithError("a movement brought no frame on screen");
}

void BM_ClickToFirstFrame(benchmark::State& state) { ClickToFirstFrame(state); }
void BM_OutsideClickToFirstFrame(benchmark::State& state) { OutsideClickToFirstFrame(state); }
void BM_OutsideOrbitWhileDragging(benchmark::State& state) { OutsideOrbitWhileDragging(state); }
void BM_OrbitWhileDragging(benchmark::State& state) { OrbitWhileDragging(state); }

// The plates of the figures: tiles of 1000, 5000 and 10,000 cells, solid plates of 1000 and
// 10,000; each with the dots at the detail the view can show, and at full detail.
void Plates(benchmark::internal::Benchmark* b) {
  b->ArgNames({"cells", "solid", "lod"});
  for (const auto& [cells, solid] : {std::pair{1000, 0}, {5000, 0}, {10000, 0}, {1000, 1}, {10000, 1}}) {
    for (int lod : {1, 0}) b->Args({cells, solid, lod});
  }
  b->Unit(benchmark::kMillisecond)->UseManualTime();
}

BENCHMARK(BM_ClickToFirstFrame)->Apply(Plates)->Iterations(5);
BENCHMARK(BM_OrbitWhileDragging)->Apply(Plates)->Iterations(30);
BENCHMARK(BM_OutsideClickToFirstFrame)->Apply(Plates)->Iterations(5);
BENCHMARK(BM_OutsideOrbitWhileDragging)->Apply(Plates)->Iterations(30);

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
