// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the 3D view's tests: a shown view over a fresh scene, small meshes built in the
// test, a JPEG test logo, and pixels read back from the GL framebuffer.
#pragma once


#include <QApplication>
#include <QImage>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cube_mesh.h"
#include "scene/free_form.h"
#include "test_support.h"
#include "preview/jpeg_image.h"
#include "preview/preview_scene.h"
#include "ui/preview_widget.h"

namespace veltrane::test {

// The GL tests make their QApplication here. Listing the tests (at build time, without a
// display) needs none.
inline int RunWithApplication(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb PixelAt(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return {qRed(p), qGreen(p), qBlue(p)};
}

inline bool Near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

inline constexpr Rgb kBackground{255, 248, 225};
inline constexpr Rgb kSupportDiffuse{243, 168, 45};  // "LibMaterial"
inline constexpr Rgb kDotDiffuse{204, 204, 204};     // "LibMaterial1": the default gray 0.8

// A colour times a ramp intensity (0..255), as the 8-bit framebuffer rounds it.
inline Rgb Shaded(const Rgb& diffuse, int intensity) {
  auto scale = [&](int c) { return static_cast<int>(std::lround(c * intensity / 255.0)); };
  return {scale(diffuse.r), scale(diffuse.g), scale(diffuse.b)};
}

// A part instance holding one mesh object of triangles (three vertices each) with one normal
// per vertex, at `position`, drawn with the library material `material`.
inline scene::TGLFreeForm& AddMesh(preview::PreviewScene& scene, const char* material,
                                  const std::vector<scene::TAffineVector>& vertices,
                                  const std::vector<scene::TAffineVector>& normals,
                                  scene::TAffineVector position = {}) {
  scene::TGLFreeForm& instance = scene::NewPartInstance(scene.GLScene1.Objects());
  scene::TMeshObject& object = instance.Meshes.Add();
  for (const auto& v : vertices) object.VertexList.Add(v);
  for (const auto& n : normals) object.NormalList.Add(n);
  instance.Position.SetPoint(position);
  instance.Material.SetMaterialLibrary(&scene.GLMaterialLibrary1);
  instance.Material.SetLibMaterialName(material);
  instance.StructureChanged();
  return instance;
}

// A rectangle in the plane z, facing +Z (counter-clockwise seen from +Z), every vertex with the
// normal `normal` (which need not be the rectangle's own).
inline scene::TGLFreeForm& AddQuad(preview::PreviewScene& scene, const char* material, float x0,
                                  float y0, float x1, float y1, float z,
                                  scene::TAffineVector normal = {0, 0, 1}) {
  const scene::TAffineVector a{x0, y0, z}, b{x1, y0, z}, c{x1, y1, z}, d{x0, y1, z};
  return AddMesh(scene, material, {a, b, c, a, c, d}, std::vector<scene::TAffineVector>(6, normal));
}

// A closed cube of half size `half` about the origin, outward faces with their normals.
inline scene::TGLFreeForm& AddBox(preview::PreviewScene& scene, const char* material, float half,
                                 scene::TAffineVector position) {
  std::vector<scene::TAffineVector> vertices, normals;
  for (const test::CubeFace& face : test::CubeFaces(half)) {
    vertices.insert(vertices.end(), face.Corners.begin(), face.Corners.end());
    normals.insert(normals.end(), face.Corners.size(), face.Normal);
  }
  return AddMesh(scene, material, vertices, normals, position);
}

// Writes `image` as a JPEG file (best quality, no chroma subsampling).
inline void WriteJpeg(const std::filesystem::path& path, const QImage& image) {
  std::string error;
  const QByteArray bytes = preview::EncodeJpeg(image, false, 100, &error);
  ASSERT_FALSE(bytes.isEmpty()) << error;
  test::WriteFile(path, bytes.toStdString());
}

// A scene and its view at 800 x 480. The scene starts without a logo (tests that want one set
// GLHUDSprite1->TextureResource). A hosted view sits at (100, 184) in a 1000 x 800 window.
class ShownView {
 public:
  explicit ShownView(bool hosted = false) {
    scene.GLHUDSprite1->TextureResource = QStringLiteral(":/no/logo.jpg");
    if (hosted) {
      host = std::make_unique<QWidget>();
      host->resize(1000, 800);
      view = new ui::PreviewWidget(scene, host.get());
      view->move(100, 184);
    } else {
      m_ownView = std::make_unique<ui::PreviewWidget>(scene);
      view = m_ownView.get();
    }
    view->setFixedSize(800, 480);
  }

  // Shows the window and waits until the view is on screen and has painted.
  bool WaitShown() {
    QWidget* top = view->window();
    top->show();
    return QTest::qWaitForWindowExposed(top) &&
           QTest::qWaitFor([&] { return view->PaintCount() > 0; }, 5000);
  }

  // The view drawn afresh, read back from its framebuffer.
  QImage Grab() { return view->grabFramebuffer(); }

  // Points the camera from `eye` at `target` (the sphere moves there).
  void Look(scene::TAffineVector eye, scene::TAffineVector target) {
    scene.GLSphere1->Position.SetPoint(target);
    scene.GLCamera1->Position.SetPoint(eye);
  }

  // The light moved far away along +Z: every surface's shade is its normal's z.
  void LightFromFarFront() { scene.GLLightSource1->Position.SetPoint(0, 0, 1e6f); }

  preview::PreviewScene scene;
  std::unique_ptr<QWidget> host;
  ui::PreviewWidget* view = nullptr;

 private:
  std::unique_ptr<ui::PreviewWidget> m_ownView;
};

}  // namespace veltrane::test
