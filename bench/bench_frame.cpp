// SPDX-License-Identifier: GPL-3.0-or-later
// Frame time of the 3D view at 800 x 480: a converted plate drawn with cel fill and outlines,
// and with the fill pass alone, each frame finished with glFinish. Needs a display (Xvfb);
// run with LP_NUM_THREADS=2 to see what a two-core machine gets from Mesa's llvmpipe.
#include <QApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "bench_heap.h"
#include "bench_text.h"
#include "plate/solid_conversion.h"
#include "plate/tiles_conversion.h"
#include "plate/part_library.h"
#include "preview/preview_renderer.h"
#include "preview/preview_scene.h"
#include "preview/view_fit.h"
#include "ui/preview_widget.h"

namespace {

using namespace veltrane;

// One context and framebuffer for the whole run.
struct Offscreen {
  QOpenGLContext context;
  QOffscreenSurface surface;
  std::unique_ptr<QOpenGLFramebufferObject> fbo;

  bool Create() {
    context.setFormat(ui::PreviewWidget::ViewFormat());
    if (!context.create()) return false;
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface)) return false;
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::Depth);
    fbo = std::make_unique<QOpenGLFramebufferObject>(QSize(800, 480), format);
    return fbo->bind();
  }
};

Offscreen* g_offscreen = nullptr;

using bench::Text;

// A plate of `cells` cells, 20 to a row, with the camera backed off along its start direction
// so that the plate fills the view (as far as the far plane allows).
// With `fitted`, the plate of the model (the tiles, or the solid plate when `solid`) in the view
// the window gives it after Convert (preview::FitView).
struct Plate {
  explicit Plate(int cells, bool solid = false, bool fitted = false) {
    plate::PartLibrary parts(VELTRANE_DATA_DIR);
    state.ColLength = 20;
    std::string status;
    if (solid) {
      plate::ConvertTextToSolid(state, scene.Plate(&parts), Text(cells), {}, {}, status);
    } else {
      plate::ConvertText(state, scene.Plate(&parts), Text(cells), status);
    }
    const scene::TAffineVector target = scene.GLSphere1->Position.AsAffineVector();
    if (fitted) {
      preview::FitView(scene, target, {800, 480});
      return;
    }
    const float rows = static_cast<float>(state.CellRows);
    const float distance = std::min(250.0f, 60.0f + rows * 8.0f);
    const float unit = 1.0f / std::sqrt(6225.0f);
    scene.GLCamera1->Position.SetPoint(target.x + 50 * unit * distance,
                                       target.y + 35 * unit * distance,
                                       target.z + 50 * unit * distance);
  }
  bool Loaded() const {
    return !state.FreeForms.empty() && state.FreeForms.front()->Meshes.Count() > 0;
  }

  preview::PreviewScene scene;
  plate::ConversionState state;
};

void RunFrames(benchmark::State& state, const preview::RenderOptions& options, bool orbit,
               bool solid = false, bool fitted = false) {
  if (!g_offscreen) {
    state.SkipWithError("no GL context (is DISPLAY set?)");
    return;
  }
  Plate plate(static_cast<int>(state.range(0)), solid, fitted);
  if (!plate.Loaded()) {
    state.SkipWithError("the part files did not load");
    return;
  }
  preview::PreviewRenderer renderer;
  if (!renderer.Initialize()) {
    state.SkipWithError("the cel program did not build");
    return;
  }
  renderer.Resize({800, 480}, 1.0);
  QOpenGLFunctions* gl = g_offscreen->context.functions();
  if (options.Lines == preview::LineDrawing::ShaderQuads && !renderer.ShaderQuadsAvailable()) {
    state.SkipWithError("the outline program did not build");
    return;
  }
  if (options.Lines == preview::LineDrawing::ShaderQuads && options.SilhouettesOnGpu &&
      !renderer.GpuSilhouettesAvailable()) {
    state.SkipWithError("the silhouette program did not build");
    return;
  }
  renderer.Paint(plate.scene, options);  // uploads the meshes and the instances
  gl->glFinish();
  // The process's time on every core (the driver's threads too): what a frame costs however
  // busy the machine is.
  const std::clock_t cpuBefore = std::clock();
  for (auto _ : state) {
    if (orbit) plate.scene.GLCamera1->OrbitAroundTarget(0.0f, 1.0f);
    renderer.Paint(plate.scene, options);
    gl->glFinish();
  }
  state.counters["cpu_ms"] = 1000.0 * static_cast<double>(std::clock() - cpuBefore) /
                             CLOCKS_PER_SEC / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  state.counters["instances"] = static_cast<double>(plate.state.FreeForms.size());
  state.counters["drawn"] = static_cast<double>(renderer.DrawnObjects());
  state.counters["segments"] = static_cast<double>(renderer.OutlineSegments());
  state.counters["united"] = static_cast<double>(renderer.UnitedBoxes());
  state.counters["coarser"] = static_cast<double>(renderer.CoarserObjects());
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  renderer.Release();
}

constexpr preview::RenderOptions kDefault{};
// The silhouette lines picked on the GPU in every frame, to compare.
constexpr preview::RenderOptions kGpuSilhouettes{.SilhouettesOnGpu = true};
// Every silhouette line of every instance, those its neighbours hide included, to compare.
constexpr preview::RenderOptions kEveryLine{.LeaveOutHiddenLines = false};
constexpr preview::RenderOptions kGpuEveryLine{.SilhouettesOnGpu = true, .LeaveOutHiddenLines = false};

// With the default options.
void BM_FrameCelAndOutline(benchmark::State& state) { RunFrames(state, kDefault, false); }
void BM_FrameCelAndOutlineGpuSilhouettes(benchmark::State& state) {
  RunFrames(state, kGpuSilhouettes, false);
}
void BM_FrameCelAndOutlineEveryLine(benchmark::State& state) {
  RunFrames(state, kEveryLine, false);
}
// The silhouette lines as the driver's smooth GL lines, to compare.
void BM_FrameSmoothGLLines(benchmark::State& state) {
  RunFrames(state, {.Lines = preview::LineDrawing::GLSmoothLines}, false);
}
void BM_FrameFillOnly(benchmark::State& state) { RunFrames(state, {.Outlines = false}, false); }
// Every object drawn, those out of view too, to compare.
void BM_FrameCelAndOutlineDrawingAll(benchmark::State& state) {
  RunFrames(state, {.CullOutOfView = false}, false);
}
void BM_FrameFillOnlyDrawingAll(benchmark::State& state) {
  RunFrames(state, {.Outlines = false, .CullOutOfView = false}, false);
}
void BM_FrameWhileOrbitingDrawingAll(benchmark::State& state) {
  RunFrames(state, {.CullOutOfView = false}, true);
}
// A drag: the camera moves every frame, so the renderer re-reads the scene (no upload) and the
// silhouette lines change for every instance.
void BM_FrameWhileOrbiting(benchmark::State& state) { RunFrames(state, kDefault, true); }
void BM_FrameWhileOrbitingGpuSilhouettes(benchmark::State& state) {
  RunFrames(state, kGpuSilhouettes, true);
}
void BM_FrameWhileOrbitingEveryLine(benchmark::State& state) { RunFrames(state, kEveryLine, true); }
void BM_FrameWhileOrbitingGpuSilhouettesEveryLine(benchmark::State& state) {
  RunFrames(state, kGpuEveryLine, true);
}
// Every mesh at full detail, the dots too, to compare.
constexpr preview::RenderOptions kFullDetail{.LevelsOfDetail = false};
void BM_FrameCelAndOutlineFullDetail(benchmark::State& state) {
  RunFrames(state, kFullDetail, false);
}
void BM_FrameWhileOrbitingFullDetail(benchmark::State& state) {
  RunFrames(state, kFullDetail, true);
}
void BM_FrameFillOnlyFullDetail(benchmark::State& state) {
  RunFrames(state, {.Outlines = false, .LevelsOfDetail = false}, false);
}
// The plate of state.range(0) cells, tiles or the solid plate (state.range(1)), in the view the
// window fits it to after Convert, with the dots at the detail the view can show or at full
// detail (state.range(2)): still, and while orbiting.
void BM_FittedStill(benchmark::State& state) {
  RunFrames(state, {.LevelsOfDetail = state.range(2) != 0}, false, state.range(1) != 0, true);
}
void BM_FittedOrbit(benchmark::State& state) {
  RunFrames(state, {.LevelsOfDetail = state.range(2) != 0}, true, state.range(1) != 0, true);
}
// The tiles each drawn on their own (RenderOptions::UniteBoxes false), to compare.
void BM_FittedOrbitTilesApart(benchmark::State& state) {
  RunFrames(state, {.LevelsOfDetail = state.range(2) != 0, .UniteBoxes = false}, true, false, true);
}
// The tiles' lines each drawn as its own quad (RenderOptions::LineRuns false), to compare.
void BM_FittedOrbitLinesApart(benchmark::State& state) {
  RunFrames(state, {.LevelsOfDetail = state.range(2) != 0, .LineRuns = false}, true, false, true);
}
void BM_FittedStillLinesApart(benchmark::State& state) {
  RunFrames(state, {.LevelsOfDetail = state.range(2) != 0, .LineRuns = false}, false, false, true);
}
void BM_FittedFillOnlyTilesApart(benchmark::State& state) {
  RunFrames(state, {.Outlines = false, .LevelsOfDetail = state.range(2) != 0, .UniteBoxes = false},
            false, false, true);
}
// The fill alone, to compare.
void BM_FittedFillOnly(benchmark::State& state) {
  RunFrames(state, {.Outlines = false, .LevelsOfDetail = state.range(2) != 0}, false,
            state.range(1) != 0, true);
}

void Fitted(benchmark::internal::Benchmark* b) {
  b->ArgNames({"cells", "solid", "lod"});
  for (const auto& [cells, solid] : {std::pair{1000, 0}, {5000, 0}, {10000, 0}, {1000, 1}, {10000, 1}}) {
    for (int lod : {1, 0}) b->Args({cells, solid, lod});
  }
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The plain outline (every back-face edge as polygon-mode lines), to compare against.
void BM_FrameAllBackFaceEdges(benchmark::State& state) {
  RunFrames(state, {.Outline = preview::OutlineMode::AllBackFaceEdges}, false);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_FrameCelAndOutline)->Apply(Sizes);
BENCHMARK(BM_FrameCelAndOutlineGpuSilhouettes)->Apply(Sizes);
BENCHMARK(BM_FrameCelAndOutlineEveryLine)->Apply(Sizes);
BENCHMARK(BM_FrameSmoothGLLines)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameFillOnly)->Apply(Sizes);
BENCHMARK(BM_FrameCelAndOutlineDrawingAll)->Apply(Sizes);
BENCHMARK(BM_FrameFillOnlyDrawingAll)->Apply(Sizes);
BENCHMARK(BM_FrameWhileOrbitingDrawingAll)->Apply(Sizes);
BENCHMARK(BM_FrameWhileOrbiting)->Apply(Sizes);
BENCHMARK(BM_FrameWhileOrbitingGpuSilhouettes)->Apply(Sizes);
BENCHMARK(BM_FrameWhileOrbitingEveryLine)->Apply(Sizes);
BENCHMARK(BM_FrameWhileOrbitingGpuSilhouettesEveryLine)->Apply(Sizes);
BENCHMARK(BM_FrameCelAndOutlineFullDetail)->Apply(Sizes);
BENCHMARK(BM_FrameWhileOrbitingFullDetail)->Apply(Sizes);
BENCHMARK(BM_FrameFillOnlyFullDetail)->Apply(Sizes);
BENCHMARK(BM_FittedStill)->Apply(Fitted);
BENCHMARK(BM_FittedOrbit)->Apply(Fitted);
BENCHMARK(BM_FittedFillOnly)->Apply(Fitted);
BENCHMARK(BM_FittedOrbitTilesApart)
    ->ArgNames({"cells", "solid", "lod"})
    ->Args({1000, 0, 1})
    ->Args({5000, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FittedOrbitLinesApart)
    ->ArgNames({"cells", "solid", "lod"})
    ->Args({1000, 0, 1})
    ->Args({5000, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FittedStillLinesApart)
    ->ArgNames({"cells", "solid", "lod"})
    ->Args({1000, 0, 1})
    ->Args({5000, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FittedFillOnlyTilesApart)
    ->ArgNames({"cells", "solid", "lod"})
    ->Args({1000, 0, 1})
    ->Args({5000, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_FrameAllBackFaceEdges)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  veltrane::bench::TuneHeapUnlessAsked(argc, argv);
  QApplication app(argc, argv);
  Offscreen offscreen;
  if (offscreen.Create()) g_offscreen = &offscreen;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  offscreen.fbo.reset();
  offscreen.context.doneCurrent();
  return 0;
}
