// SPDX-License-Identifier: GPL-3.0-or-later
// Builds a print job from arbitrary bytes (objects, parts of random meshes, materials, names and
// metadata of any bytes, transforms) and writes it as 3MF. Besides what the sanitizers catch, it
// stops on a broken promise: the package's model entry does not inflate (zlib, through libzip)
// to the model's plain text, lib3mf in strict mode does not read the package back as the job's
// objects with their triangles, or a job whose part transform moves a vertex past the floats'
// range is not refused.
#include <Model/COM/NMR_DLLInterfaces.h>
#include <sanitizer/lsan_interface.h>
#include <zip.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/point_transform.h"
#include "formats/three_mf.h"
#include "formats/three_mf_model.h"
#include "job/print_job.h"

namespace {

namespace job = veltrane::job;
namespace scene = veltrane::scene;

// The input read from the front; zeros once it runs out.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
  unsigned Below(unsigned end) { return end == 0 ? 0 : Byte() % end; }
  float Coordinate() {
    // Mostly values like a plate's, now and then any finite float at all.
    if (Byte() % 8 == 0) {
      std::uint32_t bits = 0;
      for (int k = 0; k < 4; ++k) bits = bits << 8 | Byte();
      float v;
      std::memcpy(&v, &bits, sizeof v);
      return std::isfinite(v) ? v : 0.0f;
    }
    return static_cast<float>(static_cast<std::int16_t>(Byte() << 8 | Byte())) / 64.0f;
  }
  std::string Text() {
    std::string text;
    for (unsigned n = Below(12); n > 0; --n) text += static_cast<char>(Byte());
    return text;
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

std::shared_ptr<const scene::IndexedMesh> Mesh(Bytes& in) {
  auto mesh = std::make_shared<scene::IndexedMesh>();
  const unsigned vertices = 3 + in.Below(20);
  for (unsigned k = 0; k < vertices; ++k) mesh->Vertices.push_back({in.Coordinate(), in.Coordinate(), in.Coordinate()});
  const unsigned triangles = in.Below(24);
  for (unsigned k = 0; k < triangles; ++k) {
    // Three corners apart, as the core format wants them.
    const std::uint32_t a = in.Below(vertices);
    const std::uint32_t b = (a + 1 + in.Below(vertices - 1)) % vertices;
    std::uint32_t c = in.Below(vertices);
    while (c == a || c == b) c = (c + 1) % vertices;
    mesh->Triangles.push_back({a, b, c});
  }
  // Now and then many more of them, so that the model's text runs over several pieces.
  if (in.Byte() % 16 == 0 && !mesh->Triangles.empty()) {
    const std::size_t copies = 3000 + in.Below(200) * 20;
    const auto first = mesh->Triangles;
    for (std::size_t k = 0; k < copies; ++k) mesh->Triangles.insert(mesh->Triangles.end(), first.begin(), first.end());
  }
  return mesh;
}

scene::TMatrix4f Transform(Bytes& in) {
  scene::TMatrix4f m = scene::IdentityMatrix();
  if (in.Byte() % 2 == 0) return m;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) m[r][c] = in.Coordinate();
  }
  return m;
}

job::PrintJob Job(Bytes& in) {
  job::PrintJob job;
  job.Title = in.Text();
  std::vector<job::Material> materials(1 + in.Below(3));
  for (job::Material& material : materials) {
    material.Name = in.Text();
    material.DisplayColour = {in.Byte(), in.Byte(), in.Byte(), in.Byte()};
  }
  for (unsigned o = 1 + in.Below(3); o > 0; --o) {
    job::Object& object = job.Objects.emplace_back();
    object.Name = in.Text();
    object.Metadata.Title = in.Text();
    object.Metadata.SourceText = in.Text();
    object.Metadata.Table = in.Text();
    object.Metadata.SizePreset = in.Text();
    object.Metadata.Language = in.Below(3) == 0 ? in.Text() : "en";
    object.BuildTransform = Transform(in);
    for (unsigned c = in.Below(3); c > 0; --c) object.CopyTransforms.push_back(Transform(in));
    for (unsigned p = 1 + in.Below(3); p > 0; --p) {
      object.Parts.push_back({in.Text(), materials[in.Below(static_cast<unsigned>(materials.size()))], Mesh(in),
                              Transform(in)});
    }
  }
  return job;
}

// The named entry of the package, inflated by libzip; `found` false when it cannot be read.
std::string Entry(const std::string& package, const char* name, bool& found) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(package.data(), package.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  found = false;
  std::string text;
  if (archive == nullptr) return text;
  if (zip_file_t* file = zip_fopen(archive, name, 0)) {
    char buffer[1 << 16];
    zip_int64_t count;
    while ((count = zip_fread(file, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(count));
    found = count == 0;  // the whole entry, its CRC-32 checked
    zip_fclose(file);
  }
  zip_close(archive);
  return text;
}

// Whether lib3mf reads the package in strict mode as the job's objects with their triangles.
bool Lib3mfReads(const std::string& package, const job::PrintJob& job) {
  using namespace NMR;
  __lsan_disable();  // lib3mf 1.8 leaves a few of libzip's blocks behind
  PLib3MFModel* model = nullptr;
  bool good = lib3mf_createmodel(&model) == LIB3MF_OK;
  PLib3MFModelReader* reader = nullptr;
  good = good && lib3mf_model_queryreader(model, "3mf", &reader) == LIB3MF_OK;
  if (good) {
    lib3mf_reader_setstrictmodeactive(reader, true);
    std::vector<BYTE> buffer(package.begin(), package.end());
    good = lib3mf_reader_readfrombuffer(reader, buffer.data(), buffer.size()) == LIB3MF_OK;
  }
  std::size_t objects = 0;
  if (good) {
    PLib3MFModelResourceIterator* meshes = nullptr;
    lib3mf_model_getmeshobjects(model, &meshes);
    BOOL more = false;
    while (good && lib3mf_resourceiterator_movenext(meshes, &more) == LIB3MF_OK && more) {
      PLib3MFModelResource* object = nullptr;
      lib3mf_resourceiterator_getcurrent(meshes, &object);
      DWORD triangles = 0;
      lib3mf_meshobject_gettrianglecount(object, &triangles);
      std::size_t expected = 0;
      if (objects < job.Objects.size()) {
        for (const job::Part& part : job.Objects[objects].Parts) expected += part.Mesh->Triangles.size();
      }
      good = triangles == expected;
      ++objects;
      lib3mf_release(object);
    }
    lib3mf_release(meshes);
  }
  if (reader) lib3mf_release(reader);
  if (model) lib3mf_release(model);
  __lsan_enable();
  return good && objects == job.Objects.size();
}

// Whether a part's transform moves one of its vertices to a number that is not finite, which the
// model's text has no number for.
bool MovesPastFloats(const job::PrintJob& job) {
  for (const job::Object& object : job.Objects) {
    for (const job::Part& part : object.Parts) {
      if (job::IsIdentity(part.Transform)) continue;
      const veltrane::formats::PointTransform move(part.Transform);
      for (const scene::TAffineVector& v : part.Mesh->Vertices) {
        const scene::TAffineVector p = move(v);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return true;
      }
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  const job::PrintJob job = Job(in);
  if (MovesPastFloats(job)) {
    try {
      veltrane::formats::ThreeMfBytes(job);
    } catch (const std::invalid_argument&) {
      return 0;
    }
    __builtin_trap();
  }
  const std::string package = veltrane::formats::ThreeMfBytes(job);
  bool found = false;
  const std::string model = Entry(package, "3D/3dmodel.model", found);
  if (!found || model != veltrane::formats::ThreeMfModel(job).Text()) __builtin_trap();
  // lib3mf wants a solid of four triangles at least in every object, which random parts are not
  // always; the package is read back whenever the job is one it must take.
  bool readable = true;
  for (const job::Object& object : job.Objects) {
    std::size_t triangles = 0;
    for (const job::Part& part : object.Parts) triangles += part.Mesh->Triangles.size();
    readable = readable && triangles >= 4;
  }
  if (readable && !Lib3mfReads(package, job)) __builtin_trap();
  return 0;
}
