#include "ui/preview_renderer.h"

#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <QVector3D>
#include <QtDebug>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <tuple>
#include <vector>

#include "ui/jpeg_image.h"
#include "ui/silhouette_edges.h"

namespace veltrane::ui {
namespace {

// Attribute slots shared by the cel program and the buffers that feed it.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kRow0 = 2;  // rows 0..3 of the world matrix: slots 2..5
constexpr GLuint kLight = 6;
constexpr GLuint kFirstObjectSlot = kRow0;
constexpr GLuint kLastObjectSlot = kLight;
// The outline program's slots: both ends of a segment and the quad corner.
constexpr GLuint kEnd0 = 0;
constexpr GLuint kEnd1 = 1;
constexpr GLuint kCorner = 2;

// A quad vertex: both ends (x, y, z each) and the corner (along 0 or 1, side -1 or +1).
constexpr int kQuadVertexFloats = 8;
// The quads' coverage fades out over one pixel, from half a pixel inside the line's half width
// to half a pixel beyond it (no less than one pixel from the centre line), and from half a
// pixel inside each end to half a pixel beyond it.
constexpr float kFeather = 0.5f;
constexpr float kMinAcross = 1.0f;
constexpr float kAlong = 0.5f;

// Per object: the four world matrix rows (x, y, z each) and the light in object coordinates.
constexpr int kObjectFloats = 15;
using ObjectData = std::array<float, kObjectFloats>;

constexpr float kDotsPerInch = 96.0f;

// The background, #FFF8E1.
constexpr float kBackground[3] = {255 / 255.0f, 248 / 255.0f, 225 / 255.0f};

using PolygonModeFn = void(QOPENGLF_APIENTRYP)(GLenum face, GLenum mode);

QByteArray ReadResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning("Preview: cannot read shader %s", qPrintable(path));
    return {};
  }
  return file.readAll();
}

// Builds a program from two sources with fixed attribute slots; logs and returns false on any
// compile or link error.
bool BuildProgram(QOpenGLShaderProgram& program, const char* name, const QByteArray& vertex,
                  const QByteArray& fragment,
                  std::initializer_list<std::pair<const char*, GLuint>> attributes) {
  if (!program.addShaderFromSourceCode(QOpenGLShader::Vertex, vertex)) {
    qWarning("Preview: the %s vertex shader does not compile: %s", name, qPrintable(program.log()));
    return false;
  }
  if (!program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragment)) {
    qWarning("Preview: the %s fragment shader does not compile: %s", name,
             qPrintable(program.log()));
    return false;
  }
  for (const auto& [attribute, slot] : attributes) program.bindAttributeLocation(attribute, slot);
  if (!program.link()) {
    qWarning("Preview: the %s program does not link: %s", name, qPrintable(program.log()));
    return false;
  }
  return true;
}

ObjectData MakeObjectData(const mesh::TMatrix4f& world, const QVector3D& lightWorld) {
  ObjectData data{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) data[static_cast<std::size_t>(r * 3 + c)] = world[r][c];
  }
  const Point3 light = WorldToObject(world, {lightWorld.x(), lightWorld.y(), lightWorld.z()});
  data[12] = light[0];
  data[13] = light[1];
  data[14] = light[2];
  return data;
}

// Interleaved position and normal, six floats a vertex. Without one normal per vertex a
// triangle list gets its facet normals from the winding; anything else gets zero normals.
std::vector<float> Interleave(const mesh::TMeshObject& object) {
  const int count = object.VertexList.Count();
  const bool haveNormals = object.NormalList.Count() == count;
  std::vector<float> data(static_cast<std::size_t>(count) * 6, 0.0f);
  for (int i = 0; i < count; ++i) {
    const mesh::TAffineVector v = object.VertexList[i];
    const mesh::TAffineVector n = haveNormals ? object.NormalList[i] : mesh::TAffineVector{};
    float* out = &data[static_cast<std::size_t>(i) * 6];
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
    out[3] = n.x, out[4] = n.y, out[5] = n.z;
  }
  if (!haveNormals && object.PrimitiveMode == mesh::TMeshObjectMode::TriangleList) {
    for (int t = 0; t + 2 < count; t += 3) {
      const QVector3D a(object.VertexList[t].x, object.VertexList[t].y, object.VertexList[t].z);
      const QVector3D b(object.VertexList[t + 1].x, object.VertexList[t + 1].y,
                        object.VertexList[t + 1].z);
      const QVector3D c(object.VertexList[t + 2].x, object.VertexList[t + 2].y,
                        object.VertexList[t + 2].z);
      const QVector3D n = QVector3D::crossProduct(b - a, c - a);
      for (int k = 0; k < 3; ++k) {
        float* out = &data[static_cast<std::size_t>(t + k) * 6 + 3];
        out[0] = n.x(), out[1] = n.y(), out[2] = n.z();
      }
    }
  }
  return data;
}

// A sphere of `radius` about the origin as a triangle list with smooth normals, outward faces
// counter-clockwise.
std::vector<float> SphereVertices(float radius, int slices, int stacks) {
  slices = std::max(slices, 3);
  stacks = std::max(stacks, 2);
  auto point = [&](int stack, int slice) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(stack) / stacks;
    const float azimuth = 2.0f * std::numbers::pi_v<float> * static_cast<float>(slice) / slices;
    return QVector3D(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                     -std::sin(polar) * std::sin(azimuth));
  };
  std::vector<float> data;
  auto put = [&](const QVector3D& n) {
    const QVector3D p = n * radius;
    data.insert(data.end(), {p.x(), p.y(), p.z(), n.x(), n.y(), n.z()});
  };
  for (int stack = 0; stack < stacks; ++stack) {
    for (int slice = 0; slice < slices; ++slice) {
      const QVector3D a = point(stack, slice), b = point(stack + 1, slice);
      const QVector3D c = point(stack + 1, slice + 1), d = point(stack, slice + 1);
      if (stack > 0) put(a), put(b), put(d);
      if (stack + 1 < stacks) put(b), put(c), put(d);
    }
  }
  return data;
}

// The corners of the triangles GL draws from interleaved vertices (six floats each), nine floats
// a triangle; a strip's odd triangles run (i + 1, i, i + 2) as GL winds them.
std::vector<float> TriangleCorners(const std::vector<float>& data, GLenum mode) {
  const std::size_t vertices = data.size() / 6;
  std::vector<float> corners;
  auto put = [&](std::size_t v) { corners.insert(corners.end(), &data[v * 6], &data[v * 6 + 3]); };
  for (std::size_t i = 0; i + 2 < vertices; i += (mode == GL_TRIANGLE_STRIP ? 1 : 3)) {
    const bool odd = mode == GL_TRIANGLE_STRIP && i % 2 == 1;
    put(odd ? i + 1 : i);
    put(odd ? i : i + 1);
    put(i + 2);
  }
  return corners;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The cel program with its uniforms.

class CelProgram {
 public:
  bool Build(const ShaderSources& sources) {
    if (!BuildProgram(m_program, "cel", sources.CelVertex, sources.CelFragment,
                      {{"aPosition", kPosition},
                       {"aNormal", kNormal},
                       {"aRow0", kRow0},
                       {"aRow1", kRow0 + 1},
                       {"aRow2", kRow0 + 2},
                       {"aRow3", kRow0 + 3},
                       {"aLight", kLight}})) {
      return false;
    }
    m_viewProjection = m_program.uniformLocation("uViewProjection");
    m_color = m_program.uniformLocation("uColor");
    m_ramp = m_program.uniformLocation("uRamp");
    return true;
  }

  void Bind(const QMatrix4x4& viewProjection) {
    m_program.bind();
    m_program.setUniformValue(m_viewProjection, viewProjection);
  }
  // Binds it again after another program, its uniforms as they were.
  void Rebind() { m_program.bind(); }
  void SetColor(const mesh::TGLColor& color, bool ramp) {
    m_program.setUniformValue(m_color, color.r, color.g, color.b, color.a);
    m_program.setUniformValue(m_ramp, ramp ? 1 : 0);
  }
  void Release() { m_program.release(); }

 private:
  QOpenGLShaderProgram m_program;
  int m_viewProjection = -1;
  int m_color = -1;
  int m_ramp = -1;
};

// ---------------------------------------------------------------------------------------------
// The outline program: silhouette segments as quads with their coverage worked out per pixel.

class OutlineProgram {
 public:
  bool Build(const ShaderSources& sources) {
    if (!BuildProgram(m_program, "outline", sources.OutlineVertex, sources.OutlineFragment,
                      {{"aEnd0", kEnd0}, {"aEnd1", kEnd1}, {"aCorner", kCorner}})) {
      return false;
    }
    m_viewProjection = m_program.uniformLocation("uViewProjection");
    m_viewport = m_program.uniformLocation("uViewport");
    m_across = m_program.uniformLocation("uAcross");
    m_along = m_program.uniformLocation("uAlong");
    m_color = m_program.uniformLocation("uColor");
    return true;
  }

  // `width`: the line width in pixels of the view's framebuffer.
  void Bind(const QMatrix4x4& viewProjection, QSizeF viewport, float width,
            const mesh::TGLColor& color) {
    m_program.bind();
    m_program.setUniformValue(m_viewProjection, viewProjection);
    m_program.setUniformValue(m_viewport, static_cast<float>(viewport.width()),
                              static_cast<float>(viewport.height()));
    m_program.setUniformValue(m_across, std::max(width / 2 + kFeather, kMinAcross));
    m_program.setUniformValue(m_along, kAlong);
    m_program.setUniformValue(m_color, color.r, color.g, color.b, color.a);
  }

 private:
  QOpenGLShaderProgram m_program;
  int m_viewProjection = -1;
  int m_viewport = -1;
  int m_across = -1;
  int m_along = -1;
  int m_color = -1;
};

// ---------------------------------------------------------------------------------------------
// The scene's meshes: one GPU buffer per distinct mesh storage, the objects' data in scene
// order and grouped by mesh and material for instanced drawing.

class SceneBatches {
 public:
  explicit SceneBatches(QOpenGLContext& context) : m_gl(context.functions()) {
    if (context.format().version() >= qMakePair(3, 3) && !context.isOpenGLES()) {
      m_instancing = context.extraFunctions();
    }
    m_polygonMode = reinterpret_cast<PolygonModeFn>(context.getProcAddress("glPolygonMode"));
  }
  ~SceneBatches() { Release(); }

  void Release() {
    for (auto& [key, gpu] : m_meshes) m_gl->glDeleteBuffers(1, &gpu.Buffer);
    for (auto& [key, gpu] : m_spheres) m_gl->glDeleteBuffers(1, &gpu.Buffer);
    m_meshes.clear();
    m_spheres.clear();
    if (m_objectBuffer) m_gl->glDeleteBuffers(1, &m_objectBuffer);
    m_objectBuffer = 0;
    if (m_lineBuffer) m_gl->glDeleteBuffers(1, &m_lineBuffer);
    m_lineBuffer = 0;
    if (m_quadBuffer) m_gl->glDeleteBuffers(1, &m_quadBuffer);
    m_quadBuffer = 0;
    if (m_quadIndexBuffer) m_gl->glDeleteBuffers(1, &m_quadIndexBuffer);
    m_quadIndexBuffer = 0;
    m_quadIndexSegments = 0;
    m_quadVersion = 0;
    m_objects.clear();
    m_batches.clear();
    m_bySlot.clear();
    m_slotOf.clear();
    m_lines.clear();
    m_lineSpans.clear();
    m_valid = false;
    m_linesValid = false;
  }

  // Re-reads the scene when it has changed since the last call.
  void Update(PreviewScene& scene) {
    const std::uint64_t changes = scene.GLScene1.ChangeCount();
    if (m_valid && m_scene == &scene && m_changeCount == changes) return;
    m_scene = &scene;
    m_changeCount = changes;

    const QVector3D light = LightPosition(scene);
    std::vector<Object> objects;
    objects.reserve(m_objects.size());
    Collect(scene.GLScene1.Objects(), light, objects);
    if (m_valid && objects == m_objects) return;
    m_objects = std::move(objects);
    Regroup();
    DropUnusedMeshes();
    m_valid = true;
  }

  // What one Draw needs of the view besides the scene.
  struct View {
    QMatrix4x4 ViewProjection;
    QSizeF Pixels;            // the framebuffer's size
    float LineScale = 1.0f;   // pixels of the framebuffer per view pixel
    Point3 Eye{};             // the camera's position
    float NearReach = 0.0f;   // its distance to the near plane's corners
  };

  // `outline`: the quad program, null when it is not to be used.
  void Draw(CelProgram& program, OutlineProgram* outline, const RenderOptions& options,
            const View& view) {
    m_program = &program;
    m_lineWidth = view.LineScale;
    m_viewProjection = view.ViewProjection;
    m_pixels = view.Pixels;
    m_outlines = options.Outlines && m_polygonMode;
    m_silhouettes = options.Outline == OutlineMode::SilhouetteEdges;
    m_quadProgram = m_silhouettes && options.Lines == LineDrawing::ShaderQuads ? outline : nullptr;
    if (m_outlines && m_silhouettes) UpdateLines(view.Eye, view.NearReach);
    if (m_outlines && m_quadProgram) UpdateQuads();
    m_gl->glEnableVertexAttribArray(kPosition);
    if (options.Instancing && m_instancing) {
      DrawInstanced();
    } else {
      DrawOneByOne();
    }
    for (GLuint slot = kPosition; slot <= kLastObjectSlot; ++slot) {
      m_gl->glDisableVertexAttribArray(slot);
      if (m_instancing) m_instancing->glVertexAttribDivisor(slot, 0);
    }
    m_gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
  }

  std::uint64_t Uploads() const { return m_uploads; }

 private:
  struct GpuMesh {
    GLuint Buffer = 0;
    GLsizei Count = 0;
    GLenum Mode = GL_TRIANGLES;
    // Held so that the storage the key names stays alive: its address cannot be reused by other
    // data while this buffer is cached.
    mesh::TAffineVectorList Vertices;
    mesh::TAffineVectorList Normals;
    std::unique_ptr<SilhouetteEdges> Edges;
    std::uint64_t Serial = 0;  // unique among the meshes made by this SceneBatches
    bool Used = false;
  };

  // One drawn mesh object: what it looks like, nothing of the scene object itself.
  struct Object {
    const GpuMesh* Mesh = nullptr;
    const mesh::TGLLibMaterial* Material = nullptr;  // null: the default material
    ObjectData Data{};
    friend bool operator==(const Object&, const Object&) = default;
  };

  struct Batch {
    const GpuMesh* Mesh;
    const mesh::TGLLibMaterial* Material;
    int First;  // in the object buffer
    int Count;
  };

  // One slot's outline lines in the line buffer, and what they were worked out for.
  struct LineSpan {
    std::uint64_t MeshSerial = 0;  // 0: no outline
    ObjectData Data{};
    GLint First = 0;  // in vertices, two a line
    GLsizei Count = 0;
  };

  static QVector3D LightPosition(PreviewScene& scene) {
    if (!scene.GLLightSource1) return {};
    const mesh::TMatrix4f world = scene.GLLightSource1->WorldMatrix();
    return {world[3][0], world[3][1], world[3][2]};
  }

  void Collect(const mesh::TGLBaseSceneObject& parent, const QVector3D& light,
               std::vector<Object>& out) {
    parent.ForEachChild([&](mesh::TGLBaseSceneObject& child) {
      if (!child.Visible) return;
      if (auto* freeForm = dynamic_cast<mesh::TGLFreeForm*>(&child)) {
        const mesh::TGLLibMaterial* material = freeForm->Material.LibMaterial();
        std::optional<ObjectData> data;
        for (int i = 0; i < freeForm->Meshes.Count(); ++i) {
          const GpuMesh* gpu = MeshFor(freeForm->Meshes[i]);
          if (!gpu) continue;
          if (!data) data = MakeObjectData(freeForm->WorldMatrix(), light);
          out.push_back({gpu, material, *data});
        }
      } else if (auto* sphere = dynamic_cast<TGLSphere*>(&child)) {
        out.push_back({SphereFor(*sphere), sphere->Material.LibMaterial(),
                       MakeObjectData(sphere->WorldMatrix(), light)});
      }
      Collect(child, light, out);
    });
  }

  GpuMesh* Upload(GpuMesh& gpu, const std::vector<float>& data) {
    m_gl->glGenBuffers(1, &gpu.Buffer);
    m_gl->glBindBuffer(GL_ARRAY_BUFFER, gpu.Buffer);
    m_gl->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                       data.data(), GL_STATIC_DRAW);
    gpu.Count = static_cast<GLsizei>(data.size() / 6);
    gpu.Edges = std::make_unique<SilhouetteEdges>(TriangleCorners(data, gpu.Mode));
    gpu.Serial = ++m_meshSerials;
    gpu.Used = true;
    return &gpu;
  }

  // The buffer of a drawable mesh object, made on first use; null when it draws nothing.
  const GpuMesh* MeshFor(const mesh::TMeshObject& object) {
    const int count = object.VertexList.Count();
    GLenum mode = GL_TRIANGLES;
    switch (object.PrimitiveMode) {
      case mesh::TMeshObjectMode::TriangleList:
        if (count == 0 || count % 3 != 0) return nullptr;  // as CollectTriangles: nothing
        break;
      case mesh::TMeshObjectMode::TriangleStrip:
        if (count < 3) return nullptr;
        mode = GL_TRIANGLE_STRIP;
        break;
      case mesh::TMeshObjectMode::FaceGroups:
        return nullptr;
    }
    if (!object.Visible) return nullptr;
    const MeshKey key{object.VertexList.StorageId(), object.NormalList.StorageId(), count,
                      static_cast<int>(mode)};
    auto [it, added] = m_meshes.try_emplace(key);
    GpuMesh& gpu = it->second;
    gpu.Used = true;
    if (!added) return &gpu;
    gpu.Mode = mode;
    gpu.Vertices = object.VertexList;
    gpu.Normals = object.NormalList;
    return Upload(gpu, Interleave(object));
  }

  const GpuMesh* SphereFor(const TGLSphere& sphere) {
    const SphereKey key{sphere.Radius, sphere.Slices, sphere.Stacks};
    auto [it, added] = m_spheres.try_emplace(key);
    it->second.Used = true;
    if (!added) return &it->second;
    return Upload(it->second, SphereVertices(sphere.Radius, sphere.Slices, sphere.Stacks));
  }

  void DropUnusedMeshes() {
    auto drop = [this](auto& meshes) {
      for (auto it = meshes.begin(); it != meshes.end();) {
        if (!it->second.Used) {
          m_gl->glDeleteBuffers(1, &it->second.Buffer);
          it = meshes.erase(it);
        } else {
          it->second.Used = false;  // to be marked again by the next walk
          ++it;
        }
      }
    };
    drop(m_meshes);
    drop(m_spheres);
  }

  // Groups the objects by mesh and material, in the order each group first appears, and
  // uploads their data in that order.
  void Regroup() {
    m_batches.clear();
    std::map<std::pair<const GpuMesh*, const mesh::TGLLibMaterial*>, std::size_t> index;
    std::vector<std::size_t> batchOf(m_objects.size());
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
      const auto key = std::make_pair(m_objects[i].Mesh, m_objects[i].Material);
      auto [it, added] = index.try_emplace(key, m_batches.size());
      if (added) m_batches.push_back({key.first, key.second, 0, 0});
      batchOf[i] = it->second;
      ++m_batches[it->second].Count;
    }
    int first = 0;
    for (Batch& batch : m_batches) {
      batch.First = first;
      first += batch.Count;
    }
    std::vector<int> next(m_batches.size());
    for (std::size_t b = 0; b < m_batches.size(); ++b) next[b] = m_batches[b].First;
    std::vector<float> data(m_objects.size() * kObjectFloats);
    m_bySlot.assign(m_objects.size(), 0);
    m_slotOf.assign(m_objects.size(), 0);
    ++m_generation;
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
      const int slot = next[batchOf[i]]++;
      m_bySlot[static_cast<std::size_t>(slot)] = i;
      m_slotOf[i] = slot;
      std::copy(m_objects[i].Data.begin(), m_objects[i].Data.end(),
                data.begin() + static_cast<std::ptrdiff_t>(slot) * kObjectFloats);
    }
    if (!m_objectBuffer) m_gl->glGenBuffers(1, &m_objectBuffer);
    m_gl->glBindBuffer(GL_ARRAY_BUFFER, m_objectBuffer);
    m_gl->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                       data.data(), GL_STATIC_DRAW);
    ++m_uploads;
  }

  void BindMesh(const GpuMesh& gpu) {
    m_gl->glBindBuffer(GL_ARRAY_BUFFER, gpu.Buffer);
    m_gl->glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    m_gl->glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                                reinterpret_cast<const void*>(3 * sizeof(float)));
  }

  // Fill: depth test less, back faces culled. Outline: the same triangles as smooth lines of the
  // outline width, front faces culled, blended, depth test less-or-equal; or the silhouette
  // lines with the same state.
  void SetFill(const mesh::TGLLibMaterial* material) {
    m_program->SetColor(material ? material->FrontDiffuse : mesh::TGLLibMaterial{}.FrontDiffuse,
                        true);
  }
  static bool MaterialOutlines(const mesh::TGLLibMaterial* material) {
    return material && material->Shader && material->Shader->Outlines;
  }
  bool HasOutline(const mesh::TGLLibMaterial* material) const {
    return m_outlines && MaterialOutlines(material);
  }
  // The quads are the lines' own shapes, never culled; their program takes the colour and width.
  void BeginOutline(const mesh::TGLLibMaterial& material) {
    const mesh::TGLCelShader& shader = *material.Shader;
    m_gl->glEnable(GL_BLEND);
    m_gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_gl->glDepthFunc(GL_LEQUAL);
    if (m_quadProgram) {
      m_gl->glDisable(GL_CULL_FACE);
      m_quadProgram->Bind(m_viewProjection, m_pixels, shader.OutlineWidth * m_lineWidth,
                          shader.OutlineColor);
      return;
    }
    m_program->SetColor(shader.OutlineColor, false);
    if (!m_silhouettes) m_polygonMode(GL_FRONT_AND_BACK, GL_LINE);
    m_gl->glLineWidth(shader.OutlineWidth * m_lineWidth);
    m_gl->glEnable(GL_LINE_SMOOTH);
    m_gl->glCullFace(GL_FRONT);
  }
  void EndOutline() {
    if (m_quadProgram) {
      m_program->Rebind();
      m_gl->glEnable(GL_CULL_FACE);
    }
    if (!m_silhouettes) m_polygonMode(GL_FRONT_AND_BACK, GL_FILL);
    m_gl->glDisable(GL_LINE_SMOOTH);
    m_gl->glDisable(GL_BLEND);
    m_gl->glCullFace(GL_BACK);
    m_gl->glDepthFunc(GL_LESS);
  }

  // Works the silhouette lines out again for the slots whose object or view changed, in slot
  // order, and uploads them when anything changed.
  void UpdateLines(const Point3& eye, float nearReach) {
    const bool sameView = m_linesValid && eye == m_lineEye && nearReach == m_lineReach;
    if (sameView && m_lineGeneration == m_generation) return;
    std::vector<float> lines;
    lines.reserve(m_lines.size());
    std::vector<LineSpan> spans(m_bySlot.size());
    for (std::size_t slot = 0; slot < m_bySlot.size(); ++slot) {
      const Object& object = m_objects[m_bySlot[slot]];
      LineSpan& span = spans[slot];
      span.First = static_cast<GLint>(lines.size() / 3);
      if (!MaterialOutlines(object.Material)) continue;
      span.MeshSerial = object.Mesh->Serial;
      span.Data = object.Data;
      const LineSpan* old = slot < m_lineSpans.size() ? &m_lineSpans[slot] : nullptr;
      if (sameView && old && old->MeshSerial == span.MeshSerial && old->Data == span.Data) {
        const auto from = m_lines.begin() + static_cast<std::ptrdiff_t>(old->First) * 3;
        lines.insert(lines.end(), from, from + static_cast<std::ptrdiff_t>(old->Count) * 3);
      } else {
        object.Mesh->Edges->AppendLines(WorldMatrix(object.Data), eye, nearReach, lines);
      }
      span.Count = static_cast<GLsizei>(lines.size() / 3) - span.First;
    }
    m_lines = std::move(lines);
    m_lineSpans = std::move(spans);
    m_lineEye = eye;
    m_lineReach = nearReach;
    m_lineGeneration = m_generation;
    m_linesValid = true;
    ++m_lineVersion;
    if (!m_lineBuffer) m_gl->glGenBuffers(1, &m_lineBuffer);
    m_gl->glBindBuffer(GL_ARRAY_BUFFER, m_lineBuffer);
    m_gl->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_lines.size() * sizeof(float)),
                       m_lines.data(), GL_STREAM_DRAW);
  }

  // Turns the line buffer's segments into quads (four corners each, both ends at every corner)
  // when the lines changed, with the index buffer grown to hold their triangles.
  void UpdateQuads() {
    if (m_quadVersion == m_lineVersion) return;
    m_quadVersion = m_lineVersion;
    const std::size_t segments = m_lines.size() / 6;
    std::vector<float> quads;
    quads.reserve(segments * 4 * kQuadVertexFloats);
    static constexpr float kCorners[4][2] = {{0, -1}, {0, 1}, {1, -1}, {1, 1}};
    for (std::size_t s = 0; s < segments; ++s) {
      const float* ends = &m_lines[s * 6];
      for (const auto& corner : kCorners) {
        quads.insert(quads.end(), ends, ends + 6);
        quads.insert(quads.end(), {corner[0], corner[1]});
      }
    }
    if (!m_quadBuffer) m_gl->glGenBuffers(1, &m_quadBuffer);
    m_gl->glBindBuffer(GL_ARRAY_BUFFER, m_quadBuffer);
    m_gl->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(float)),
                       quads.data(), GL_STREAM_DRAW);
    if (segments <= m_quadIndexSegments) return;
    m_quadIndexSegments = std::max<std::size_t>(segments, 2 * m_quadIndexSegments);
    std::vector<GLuint> indices;
    indices.reserve(m_quadIndexSegments * 6);
    for (GLuint s = 0; s < m_quadIndexSegments; ++s) {
      indices.insert(indices.end(), {4 * s, 4 * s + 2, 4 * s + 1, 4 * s + 1, 4 * s + 2, 4 * s + 3});
    }
    if (!m_quadIndexBuffer) m_gl->glGenBuffers(1, &m_quadIndexBuffer);
    // Bound to the vertex array in use, as the draw needs it.
    m_gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quadIndexBuffer);
    m_gl->glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                       GL_STATIC_DRAW);
  }

  // Draws the line buffer's vertices [first, first + count) as quads through the outline
  // program, which BeginOutline bound.
  void DrawQuads(GLint first, GLsizei count) {
    if (count == 0) return;
    for (GLuint slot = kCorner + 1; slot <= kLastObjectSlot; ++slot) {
      m_gl->glDisableVertexAttribArray(slot);
    }
    m_gl->glBindBuffer(GL_ARRAY_BUFFER, m_quadBuffer);
    for (GLuint slot : {kEnd0, kEnd1, kCorner}) {
      m_gl->glEnableVertexAttribArray(slot);
      if (m_instancing) m_instancing->glVertexAttribDivisor(slot, 0);
    }
    constexpr GLsizei kStride = kQuadVertexFloats * sizeof(float);
    m_gl->glVertexAttribPointer(kEnd0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    m_gl->glVertexAttribPointer(kEnd1, 3, GL_FLOAT, GL_FALSE, kStride,
                                reinterpret_cast<const void*>(3 * sizeof(float)));
    m_gl->glVertexAttribPointer(kCorner, 2, GL_FLOAT, GL_FALSE, kStride,
                                reinterpret_cast<const void*>(6 * sizeof(float)));
    m_gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quadIndexBuffer);
    const std::size_t firstSegment = static_cast<std::size_t>(first / 2);
    m_gl->glDrawElements(GL_TRIANGLES, count / 2 * 6, GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(firstSegment * 6 * sizeof(GLuint)));
    m_gl->glDisableVertexAttribArray(kCorner);
  }

  static mesh::TMatrix4f WorldMatrix(const ObjectData& data) {
    mesh::TMatrix4f world = mesh::IdentityMatrix();
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 3; ++c) world[r][c] = data[static_cast<std::size_t>(r * 3 + c)];
    }
    return world;
  }

  // Draws the line buffer's vertices [first, first + count): world positions through the cel
  // program with the identity as every object's placement.
  void DrawLines(GLint first, GLsizei count) {
    for (GLuint slot = kNormal; slot <= kLastObjectSlot; ++slot) {
      m_gl->glDisableVertexAttribArray(slot);
    }
    if (count == 0) return;
    static constexpr float kIdentityRows[kObjectFloats] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    m_gl->glVertexAttrib3f(kNormal, 0, 0, 0);
    for (GLuint slot = kFirstObjectSlot; slot <= kLastObjectSlot; ++slot) {
      m_gl->glVertexAttrib3fv(slot, &kIdentityRows[(slot - kFirstObjectSlot) * 3]);
    }
    m_gl->glBindBuffer(GL_ARRAY_BUFFER, m_lineBuffer);
    m_gl->glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    m_gl->glDrawArrays(GL_LINES, first, count);
  }

  // The line buffer's range of slots [first, first + count).
  void DrawSlotLines(int first, int count) {
    const LineSpan& from = m_lineSpans[static_cast<std::size_t>(first)];
    const LineSpan& last = m_lineSpans[static_cast<std::size_t>(first + count - 1)];
    const GLsizei vertices = last.First + last.Count - from.First;
    if (m_quadProgram) {
      DrawQuads(from.First, vertices);
    } else {
      DrawLines(from.First, vertices);
    }
  }

  void DrawInstanced() {
    for (const Batch& batch : m_batches) {
      m_gl->glEnableVertexAttribArray(kNormal);
      for (GLuint slot = kFirstObjectSlot; slot <= kLastObjectSlot; ++slot) {
        m_gl->glEnableVertexAttribArray(slot);
        m_instancing->glVertexAttribDivisor(slot, 1);
      }
      BindMesh(*batch.Mesh);
      m_gl->glBindBuffer(GL_ARRAY_BUFFER, m_objectBuffer);
      const std::size_t base = static_cast<std::size_t>(batch.First) * kObjectFloats;
      for (GLuint slot = kFirstObjectSlot; slot <= kLastObjectSlot; ++slot) {
        const std::size_t offset = (base + (slot - kFirstObjectSlot) * 3) * sizeof(float);
        m_gl->glVertexAttribPointer(slot, 3, GL_FLOAT, GL_FALSE, kObjectFloats * sizeof(float),
                                    reinterpret_cast<const void*>(offset));
      }
      SetFill(batch.Material);
      m_instancing->glDrawArraysInstanced(batch.Mesh->Mode, 0, batch.Mesh->Count, batch.Count);
      if (HasOutline(batch.Material)) {
        BeginOutline(*batch.Material);
        if (m_silhouettes) {
          DrawSlotLines(batch.First, batch.Count);
        } else {
          m_instancing->glDrawArraysInstanced(batch.Mesh->Mode, 0, batch.Mesh->Count,
                                              batch.Count);
        }
        EndOutline();
      }
    }
  }

  void DrawOneByOne() {
    const GpuMesh* bound = nullptr;
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
      const Object& object = m_objects[i];
      if (object.Mesh != bound) {
        m_gl->glEnableVertexAttribArray(kNormal);
        for (GLuint slot = kFirstObjectSlot; slot <= kLastObjectSlot; ++slot) {
          m_gl->glDisableVertexAttribArray(slot);
        }
        BindMesh(*(bound = object.Mesh));
      }
      for (GLuint slot = kFirstObjectSlot; slot <= kLastObjectSlot; ++slot) {
        m_gl->glVertexAttrib3fv(slot, &object.Data[(slot - kFirstObjectSlot) * 3]);
      }
      SetFill(object.Material);
      m_gl->glDrawArrays(object.Mesh->Mode, 0, object.Mesh->Count);
      if (HasOutline(object.Material)) {
        BeginOutline(*object.Material);
        if (m_silhouettes) {
          DrawSlotLines(m_slotOf[i], 1);
          bound = nullptr;  // the line buffer is bound now
        } else {
          m_gl->glDrawArrays(object.Mesh->Mode, 0, object.Mesh->Count);
        }
        EndOutline();
      }
    }
  }

  using MeshKey = std::tuple<const void*, const void*, int, int>;
  using SphereKey = std::tuple<float, int, int>;

  QOpenGLFunctions* m_gl;
  QOpenGLExtraFunctions* m_instancing = nullptr;  // null: no instanced drawing
  PolygonModeFn m_polygonMode = nullptr;          // null: no outlines (not desktop GL)
  std::map<MeshKey, GpuMesh> m_meshes;
  std::map<SphereKey, GpuMesh> m_spheres;
  std::uint64_t m_meshSerials = 0;
  std::vector<Object> m_objects;  // scene order
  std::vector<Batch> m_batches;
  std::vector<std::size_t> m_bySlot;  // the object in each slot of the object buffer
  std::vector<int> m_slotOf;          // the slot of each object
  std::uint64_t m_generation = 0;     // counts the regroupings
  GLuint m_objectBuffer = 0;
  const PreviewScene* m_scene = nullptr;
  std::uint64_t m_changeCount = 0;
  std::uint64_t m_uploads = 0;
  bool m_valid = false;

  // The silhouette lines (x, y, z a vertex, two vertices a line) and what they were made for.
  std::vector<float> m_lines;
  std::vector<LineSpan> m_lineSpans;  // per slot
  GLuint m_lineBuffer = 0;
  Point3 m_lineEye{};
  float m_lineReach = 0.0f;
  std::uint64_t m_lineGeneration = 0;
  bool m_linesValid = false;
  std::uint64_t m_lineVersion = 0;  // counts the line uploads

  // The same lines as quads, and what they were made from.
  GLuint m_quadBuffer = 0;
  GLuint m_quadIndexBuffer = 0;
  std::size_t m_quadIndexSegments = 0;
  std::uint64_t m_quadVersion = 0;

  // Set for one Draw.
  CelProgram* m_program = nullptr;
  float m_lineWidth = 1.0f;
  QMatrix4x4 m_viewProjection;
  QSizeF m_pixels;
  OutlineProgram* m_quadProgram = nullptr;  // null: GL lines
  bool m_outlines = true;
  bool m_silhouettes = true;
};

// ---------------------------------------------------------------------------------------------
// The head-up sprite: a textured quad in view pixels.

class SpriteDrawable {
 public:
  explicit SpriteDrawable(QOpenGLContext& context) : m_gl(context.functions()) {}
  ~SpriteDrawable() { Release(); }

  bool Build(const ShaderSources& sources) {
    m_ready = BuildProgram(m_program, "sprite", sources.SpriteVertex, sources.SpriteFragment,
                           {{"aPosition", 0}, {"aTexCoord", 1}});
    if (m_ready) m_textureUniform = m_program.uniformLocation("uTexture");
    return m_ready;
  }

  void Release() {
    ReleaseTexture();
    if (m_quadBuffer) m_gl->glDeleteBuffers(1, &m_quadBuffer);
    m_quadBuffer = 0;
  }

  void Draw(const TGLHUDSprite& sprite, QSizeF view) {
    if (!m_ready || !sprite.Visible || !sprite.TextureEnabled) return;
    if (!EnsureTexture(sprite.TextureResource)) return;

    const float cx = sprite.Position.X(), cy = sprite.Position.Y();
    const float hw = sprite.Width / 2, hh = sprite.Height / 2;
    auto ndcX = [&](float x) { return static_cast<float>(2.0 * x / view.width() - 1.0); };
    auto ndcY = [&](float y) { return static_cast<float>(1.0 - 2.0 * y / view.height()); };
    const float left = ndcX(cx - hw), right = ndcX(cx + hw);
    const float top = ndcY(cy - hh), bottom = ndcY(cy + hh);
    // Strip order; the picture's first row at the top.
    const float quad[16] = {left, top,    0, 0, left,  bottom, 0, 1,
                            right, top,   1, 0, right, bottom, 1, 1};

    m_gl->glDisable(GL_DEPTH_TEST);
    m_gl->glDisable(GL_CULL_FACE);
    if (sprite.BlendingMode == TBlendingMode::bmModulate) {
      m_gl->glEnable(GL_BLEND);
      m_gl->glBlendFunc(GL_DST_COLOR, GL_ZERO);
    } else {
      m_gl->glDisable(GL_BLEND);
    }
    m_program.bind();
    m_program.setUniformValue(m_textureUniform, 0);
    m_gl->glActiveTexture(GL_TEXTURE0);
    m_gl->glBindTexture(GL_TEXTURE_2D, m_texture);
    if (!m_quadBuffer) m_gl->glGenBuffers(1, &m_quadBuffer);
    m_gl->glBindBuffer(GL_ARRAY_BUFFER, m_quadBuffer);
    m_gl->glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    m_gl->glEnableVertexAttribArray(0);
    m_gl->glEnableVertexAttribArray(1);
    m_gl->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    m_gl->glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                                reinterpret_cast<const void*>(2 * sizeof(float)));
    m_gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    m_gl->glDisableVertexAttribArray(0);
    m_gl->glDisableVertexAttribArray(1);
    m_gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_gl->glBindTexture(GL_TEXTURE_2D, 0);
    m_program.release();
    m_gl->glDisable(GL_BLEND);
  }

 private:
  // Loads the picture when its path changed; false when there is none to draw.
  void ReleaseTexture() {
    if (m_texture) m_gl->glDeleteTextures(1, &m_texture);
    m_texture = 0;
    m_loadedPath.reset();
  }

  bool EnsureTexture(const QString& path) {
    if (m_loadedPath && *m_loadedPath == path) return m_texture != 0;
    ReleaseTexture();
    m_loadedPath = path;
    const QImage picture = LoadJpeg(path);
    if (picture.isNull()) return false;  // no logo: no sprite
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    m_gl->glGenTextures(1, &m_texture);
    m_gl->glBindTexture(GL_TEXTURE_2D, m_texture);
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // RGBA rows are whole words
    m_gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba.width(), rgba.height(), 0, GL_RGBA,
                       GL_UNSIGNED_BYTE, rgba.constBits());
    m_gl->glBindTexture(GL_TEXTURE_2D, 0);
    return true;
  }

  QOpenGLFunctions* m_gl;
  QOpenGLShaderProgram m_program;
  int m_textureUniform = -1;
  bool m_ready = false;
  GLuint m_texture = 0;
  GLuint m_quadBuffer = 0;
  std::optional<QString> m_loadedPath;
};

// ---------------------------------------------------------------------------------------------

ShaderSources ShaderSources::FromResources() {
  return {ReadResource(QStringLiteral(":/shaders/cel.vert")),
          ReadResource(QStringLiteral(":/shaders/cel.frag")),
          ReadResource(QStringLiteral(":/shaders/sprite.vert")),
          ReadResource(QStringLiteral(":/shaders/sprite.frag")),
          ReadResource(QStringLiteral(":/shaders/outline.vert")),
          ReadResource(QStringLiteral(":/shaders/outline.frag"))};
}

PreviewRenderer::PreviewRenderer(ShaderSources sources) : m_sources(std::move(sources)) {}

PreviewRenderer::~PreviewRenderer() = default;

bool PreviewRenderer::Initialize() {
  Release();
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (!context) {
    qWarning("Preview: no current GL context");
    return false;
  }
  m_cel = std::make_unique<CelProgram>();
  m_celEnabled = m_cel->Build(m_sources);
  if (!m_celEnabled) m_cel.reset();
  m_outline = std::make_unique<OutlineProgram>();
  if (!m_outline->Build(m_sources)) m_outline.reset();
  m_batches = std::make_unique<SceneBatches>(*context);
  m_sprite = std::make_unique<SpriteDrawable>(*context);
  m_sprite->Build(m_sources);
  // A core profile draws nothing without a vertex array object; a compatibility one may use one.
  m_vertexArray = std::make_unique<QOpenGLVertexArrayObject>();
  if (!m_vertexArray->create()) m_vertexArray.reset();
  m_initialized = true;
  return m_celEnabled;
}

void PreviewRenderer::Resize(QSize viewSize, qreal devicePixelRatio) {
  m_viewSize = viewSize;
  m_devicePixelRatio = devicePixelRatio;
}

void PreviewRenderer::Release() {
  // The drawables free their GL objects in their destructors, with the context current.
  m_sprite.reset();
  m_batches.reset();
  m_cel.reset();
  m_outline.reset();
  m_vertexArray.reset();
  m_initialized = false;
  m_celEnabled = false;
}

std::uint64_t PreviewRenderer::InstanceUploads() const {
  return m_batches ? m_batches->Uploads() : 0;
}

namespace {

struct Frustum {
  float Near, Far, HalfWidth, HalfHeight;
};

Frustum FrustumOf(const TGLCamera& camera, int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  const float m = static_cast<float>(std::max(w, h));
  const float nearPlane =
      camera.FocalLength * 2.0f * kDotsPerInch / (25.4f * m) * camera.NearPlaneBias;
  return {nearPlane, nearPlane + camera.DepthOfView, static_cast<float>(w) / (2.0f * m),
          static_cast<float>(h) / (2.0f * m)};
}

}  // namespace

QMatrix4x4 PreviewRenderer::Projection(const TGLCamera& camera, int w, int h) {
  const Frustum f = FrustumOf(camera, w, h);
  QMatrix4x4 projection;
  projection.frustum(-f.HalfWidth, f.HalfWidth, -f.HalfHeight, f.HalfHeight, f.Near, f.Far);
  return projection;
}

float PreviewRenderer::NearPlaneReach(const TGLCamera& camera, int w, int h) {
  const Frustum f = FrustumOf(camera, w, h);
  return std::sqrt(f.Near * f.Near + f.HalfWidth * f.HalfWidth + f.HalfHeight * f.HalfHeight);
}

QMatrix4x4 PreviewRenderer::View(const TGLCamera& camera) {
  const mesh::TAffineVector eye = camera.Position.AsAffineVector();
  const mesh::TAffineVector target = camera.TargetPosition();
  const QVector3D from(eye.x, eye.y, eye.z);
  QVector3D to(target.x, target.y, target.z);
  QVector3D up(0, 1, 0);
  // lookAt has no answer on the target itself or looking straight along the up direction.
  const QVector3D direction = to - from;
  if (direction.isNull()) to = from + QVector3D(0, 0, -1);
  if (QVector3D::crossProduct(direction, up).isNull() && !direction.isNull()) {
    up = QVector3D(0, 0, direction.y() < 0 ? -1 : 1);
  }
  QMatrix4x4 view;
  view.lookAt(from, to, up);
  return view;
}

void PreviewRenderer::Paint(PreviewScene& scene, const RenderOptions& options) {
  QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
  const int pixelsWide = static_cast<int>(std::lround(m_viewSize.width() * m_devicePixelRatio));
  const int pixelsHigh = static_cast<int>(std::lround(m_viewSize.height() * m_devicePixelRatio));
  gl->glViewport(0, 0, pixelsWide, pixelsHigh);
  gl->glDepthMask(GL_TRUE);
  gl->glClearColor(kBackground[0], kBackground[1], kBackground[2], 1.0f);
  gl->glClearDepthf(1.0f);
  gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Without the cel program the drawing under way stops here.
  if (!m_initialized || !m_celEnabled || !scene.GLCamera1) return;

  m_batches->Update(scene);

  const QMatrix4x4 viewProjection =
      Projection(*scene.GLCamera1, m_viewSize.width(), m_viewSize.height()) *
      View(*scene.GLCamera1);
  gl->glEnable(GL_DEPTH_TEST);
  gl->glDepthFunc(GL_LESS);
  gl->glEnable(GL_CULL_FACE);
  gl->glCullFace(GL_BACK);
  gl->glFrontFace(GL_CCW);
  gl->glDisable(GL_BLEND);
  if (m_vertexArray) m_vertexArray->bind();
  m_cel->Bind(viewProjection);
  const mesh::TAffineVector eye = scene.GLCamera1->Position.AsAffineVector();
  m_batches->Draw(
      *m_cel, m_outline.get(), options,
      {.ViewProjection = viewProjection,
       .Pixels = QSizeF(pixelsWide, pixelsHigh),
       .LineScale = static_cast<float>(m_devicePixelRatio),
       .Eye = {eye.x, eye.y, eye.z},
       .NearReach = NearPlaneReach(*scene.GLCamera1, m_viewSize.width(), m_viewSize.height())});
  m_cel->Release();

  // Blended objects last: the sprite, over everything.
  if (scene.GLHUDSprite1) m_sprite->Draw(*scene.GLHUDSprite1, QSizeF(m_viewSize));
  if (m_vertexArray) m_vertexArray->release();
  gl->glEnable(GL_DEPTH_TEST);
}

}  // namespace veltrane::ui
