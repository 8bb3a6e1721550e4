// SPDX-License-Identifier: GPL-3.0-or-later
// What the preview's drawables share without the renderer: how a frame is drawn (outlines, the
// outline's edges and lines, instancing), the GLSL sources of its programs, and the background.
#pragma once

#include <QByteArray>

namespace veltrane::preview {

// Which lines the outline pass draws. Both draw 2-pixel smooth blended lines, depth test
// less-or-equal, and give the same picture but for a few anti-aliased fringe pixels.
enum class OutlineMode {
  // Every edge of every back-facing triangle: the meshes drawn again as polygon-mode lines with
  // front faces culled. The plain way, kept to compare against.
  AllBackFaceEdges,
  // Only the edges that can show: on closed meshes the silhouette (between a back-facing and a
  // front-facing triangle), elsewhere every back-face edge (see outline/silhouette_edges.h).
  SilhouetteEdges,
};

// How the silhouette lines of OutlineMode::SilhouetteEdges reach the screen. Both draw 2-pixel
// black lines blended by their coverage, depth test less-or-equal, writing depth where they
// cover a pixel at all.
enum class LineDrawing {
  // GL_LINES with GL_LINE_SMOOTH: the driver's anti-aliased wide lines. Kept to compare against,
  // and used wherever the outline program does not build.
  GLSmoothLines,
  // Each segment a screen-aligned quad of two triangles, its coverage worked out per pixel from
  // the distance to the centre line and its ends (preview/shaders/outline.*), by the rule Mesa's
  // smooth lines follow. Far cheaper on software rasterisers, whose smooth wide lines go a slow
  // per-line way; the same picture but for a few fringe pixels and rare depth ties.
  ShaderQuads,
};

// How a frame is drawn.
struct RenderOptions {
  // False: the fill pass only, no outlines (the frame benchmark's baseline).
  bool Outlines = true;
  // False: one fill and one outline draw per object in scene order instead of one instanced
  // draw per distinct mesh and material. The opaque fill gives the same pixels either way.
  bool Instancing = true;
  OutlineMode Outline = OutlineMode::SilhouetteEdges;
  // AllBackFaceEdges always draws GL lines.
  LineDrawing Lines = LineDrawing::ShaderQuads;
  // Where the silhouette lines drawn as shader quads are picked. False: on the CPU whenever the
  // camera or an object moved, into buffers that keep their storage from frame to frame; on a
  // software rasteriser the cheaper way by far, as its geometry stage is slow. True: on the GPU
  // in every frame, each candidate edge of each instance tested against the eye by a geometry
  // program, so that a moving camera costs nothing more than a still one (where the silhouette
  // program does not build, the CPU picks them whatever this says).
  bool SilhouettesOnGpu = false;
  // True: objects wholly outside the view (beyond its sides by more than an outline can reach,
  // in front of the near plane or beyond the far one) are left out of the fill and of the CPU's
  // line pick; they could not colour a pixel. False: every object is drawn, to compare against.
  bool CullOutOfView = true;
  // Whether the silhouette lines (picked on the CPU or the GPU) leave out those that no eye
  // outside the parts can see: lines inside a convex part that overlaps the outlined one, or lying on such
  // a part's face on the side it hides (the edges where tiles meet, a dot's collar sunk into
  // its tile). False: every silhouette line of every instance, as if each stood alone.
  bool LeaveOutHiddenLines = true;
  // Whether a mesh with coarser levels (the dots: see preview/detail_levels.h) is drawn, fill
  // and outline, from the coarsest whose surface stands within DetailPixels of the full one's
  // where it is nearest on screen, chosen in every frame for each run of neighbouring
  // instances. False: every mesh at full detail, to compare against.
  bool LevelsOfDetail = true;
  float DetailPixels = 0.5f;
  // Whether a thousand or more copies of a box mesh (faces along the axes) that only
  // translate, of one material and reaching from one height to one height (the support tiles
  // of a large plate), are drawn as the solid of their union: one mesh of a few dozen triangles
  // where thousands of boxes stood, its fill shaded per pixel so that its large faces show the
  // shade the boxes' small ones do, its outline the boxes' own lines, each box's as it would
  // draw them (see outline/box_silhouettes.h). The fill differs from the boxes' by a step of
  // the shade ramp at most, where a band's border falls between the two ways of shading; the
  // dots on the boxes keep their neighbours. Only with the silhouette lines picked on the CPU,
  // and where the per-pixel program builds; otherwise the boxes are drawn as they are. False:
  // every box drawn on its own, to compare against.
  bool UniteBoxes = true;
  // Whether the lines of united boxes that follow each other at one pitch along one line (a
  // row of tiles' edges) are drawn as one quad for the whole row, which works out each line's
  // coverage and depth as its own quad would (see outline/box_silhouettes.h and
  // shaders/outline.frag): thousands of quads fewer, the same picture but where lines meet,
  // whose quads' depths decide which shows. Only where the outline program's variant for rows
  // builds. False: each line its own quad, to compare against.
  bool LineRuns = true;
};

// GLSL sources of the renderer's programs.
struct ShaderSources {
  QByteArray CelVertex;
  QByteArray CelFragment;
  QByteArray SpriteVertex;
  QByteArray SpriteFragment;
  QByteArray OutlineVertex;
  QByteArray OutlineFragment;
  // The silhouette program's own stages; its fragments are OutlineFragment's.
  QByteArray SilhouetteVertex;
  QByteArray SilhouetteGeometry;

  // The sources stored in the program's resources (":/shaders/..."); a source that cannot be
  // read is empty (logged with qWarning), so its program does not build.
  static ShaderSources FromResources();
};

// The view's background, #FFF8E1, as GL clear colour components.
inline constexpr float kBackgroundRed = 255 / 255.0f;
inline constexpr float kBackgroundGreen = 248 / 255.0f;
inline constexpr float kBackgroundBlue = 225 / 255.0f;

}  // namespace veltrane::preview
