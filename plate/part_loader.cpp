/*
 * Fills a free-form instance with the mesh objects of a part file and finds where such files lie.
 * LoadPartMesh reads the whole file first, then either takes the meshes from a small process-wide
 * cache or has the format's reader parse the bytes and stores the result. The cache holds meshes
 * in the file's own coordinates; the instance's scaling and centring come afterwards, on lists of
 * its own. PartLocator only turns a bare name into a path, which the caller then passes to the
 * load.
 */
#include "plate/part_loader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <list>
#include <memory>
#include <string_view>
#include <system_error>

#include "formats/errors.h"
#include "formats/file_descriptor.h"
#include "formats/mesh_format.h"

namespace veltrane::plate {
namespace {

// Used for error texts only. The path is made absolute and its dots are folded by text alone, so
// the file need not exist; if the current folder cannot be found, the name is given as it came.
std::string FullPath(const std::string& name) {
  std::error_code ec;
  auto path = std::filesystem::absolute(name, ec);
  return ec ? name : path.lexically_normal().string();
}

// Reads the whole file; throws the load's errors.
std::string ReadWholeFile(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Saved at once, since building the exception's strings may make calls that change errno.
    const int error = errno;
    if (error == ENOENT) throw formats::EFileNotFound(name);
    throw formats::EFOpenError(FullPath(name), error);
  }
  formats::FileDescriptor file(fd);
  // No fstat: reading a folder fails with EISDIR, which reports it like any unreadable file, and
  // every part costs one system call less (a plate opens its part files thousands of times).
  std::string bytes;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      // A signal came before any data was read; the bytes gathered so far stay valid and the read
      // is simply repeated.
      if (errno == EINTR) continue;
      throw formats::EFOpenError(FullPath(name), errno);
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

// The mesh objects one load produced, kept to be shared by later loads of the same bytes.
struct SharedMesh {
  scene::TMeshObjectMode PrimitiveMode;
  scene::TAffineVectorList VertexList;
  scene::TAffineVectorList NormalList;
  bool Visible;
};

struct CachedLoad {
  std::string Name;
  formats::TVectorFileClass FormatClass;
  std::string Bytes;
  std::vector<SharedMesh> Meshes;
};

// A few recent loads; files larger than the limit are not kept.
class LoadCache {
 public:
  static constexpr std::size_t kMaxEntries = 8;
  static constexpr std::size_t kMaxBytes = 16u << 20;

  const CachedLoad* Find(const std::string& name, formats::TVectorFileClass formatClass,
                         std::string_view bytes) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
      // Names are compared as written, so "a.stl" and "./a.stl" are separate entries. The bytes
      // come last, as the costliest test, and make a changed file miss.
      if (it->Name == name && it->FormatClass == formatClass && it->Bytes == bytes) {
        // Moves the hit to the front, which keeps the list in order of last use. Splicing relinks
        // the node without copying it; the pointer returned holds until the entry is dropped by
        // Store or Clear.
        m_entries.splice(m_entries.begin(), m_entries, it);
        return &m_entries.front();
      }
    }
    return nullptr;
  }

  void Store(const std::string& name, formats::TVectorFileClass formatClass, std::string bytes,
             const scene::TMeshObjectList& meshes) {
    // Comes before the size test, so that a file that has grown past the limit also loses its old
    // entry. One name thus has one entry at most.
    std::erase_if(m_entries, [&](const CachedLoad& entry) { return entry.Name == name; });
    if (bytes.size() > kMaxBytes) return;
    CachedLoad entry{name, formatClass, std::move(bytes), {}};
    for (int i = 0; i < meshes.Count(); ++i) {
      const scene::TMeshObject& mesh = meshes[i];
      entry.Meshes.push_back({mesh.PrimitiveMode, mesh.VertexList, mesh.NormalList, mesh.Visible});
    }
    m_entries.push_front(std::move(entry));
    // One entry was added, so removing one is enough: the ninth pushes out the one unused for
    // longest.
    if (m_entries.size() > kMaxEntries) m_entries.pop_back();
  }

  void Clear() { m_entries.clear(); }

 private:
  std::list<CachedLoad> m_entries;
};

LoadCache& Cache() {
  static LoadCache cache;
  return cache;
}

bool IsUnitScale(const scene::TGLCoordinates3& scale) {
  return scale.X() == 1.0f && scale.Y() == 1.0f && scale.Z() == 1.0f;
}

void ApplyAutoScaling(scene::TGLFreeForm& instance) {
  // An exact comparison: at a scale of one the instance goes on sharing its vertex lists instead
  // of getting copies.
  if (IsUnitScale(instance.AutoScaling)) return;
  const scene::TAffineVector factor = instance.AutoScaling.AsAffineVector();
  for (int m = 0; m < instance.Meshes.Count(); ++m) {
    scene::TMeshObject& mesh = instance.Meshes[m];
    // The scaled vertices go to a new list because the present one may share its data with the
    // cache and with other instances.
    scene::TAffineVectorList scaled;
    scaled.Reserve(static_cast<std::size_t>(mesh.VertexList.Count()));
    for (int i = 0; i < mesh.VertexList.Count(); ++i) {
      const scene::TAffineVector v = mesh.VertexList[i];
      scaled.Add({v.x * factor.x, v.y * factor.y, v.z * factor.z});
    }
    mesh.VertexList = std::move(scaled);
  }
}

void ApplyAutoCentering(scene::TGLFreeForm& instance) {
  const std::uint8_t axes = instance.AutoCentering;
  // Without one of the three low bits no axis is to be centred, and the barycentre flag alone
  // moves nothing.
  if ((axes & 7) == 0) return;
  scene::TAffineVector low{}, high{}, sum{};
  long long count = 0;
  for (int m = 0; m < instance.Meshes.Count(); ++m) {
    const scene::TMeshObject& mesh = instance.Meshes[m];
    for (int i = 0; i < mesh.VertexList.Count(); ++i) {
      const scene::TAffineVector v = mesh.VertexList[i];
      // The first vertex starts the box; starting from zero would stretch it to the origin for a
      // part that lies away from it.
      if (count == 0) low = high = v;
      low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
      high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
      sum = {sum.x + v.x, sum.y + v.y, sum.z + v.z};
      ++count;
    }
  }
  // Leaves before the division by the vertex count, and before an offset is taken from a box that
  // was never set.
  if (count == 0) return;
  const bool barycenter = axes & static_cast<std::uint8_t>(scene::TMeshAutoCentering::macUseBarycenter);
  const float n = static_cast<float>(count);
  // One middle serves all mesh objects, so they keep their places relative to each other. For
  // vertices at x = 0, 0 and 9 the barycentre is 3 and the middle of the box 4.5.
  const scene::TAffineVector middle = barycenter ? scene::TAffineVector{sum.x / n, sum.y / n, sum.z / n}
                                          : scene::TAffineVector{(low.x + high.x) / 2, (low.y + high.y) / 2,
                                                          (low.z + high.z) / 2};
  const scene::TAffineVector offset{
      (axes & static_cast<std::uint8_t>(scene::TMeshAutoCentering::macCenterX)) ? -middle.x : 0.0f,
      (axes & static_cast<std::uint8_t>(scene::TMeshAutoCentering::macCenterY)) ? -middle.y : 0.0f,
      (axes & static_cast<std::uint8_t>(scene::TMeshAutoCentering::macCenterZ)) ? -middle.z : 0.0f};
  for (int m = 0; m < instance.Meshes.Count(); ++m) {
    scene::TMeshObject& mesh = instance.Meshes[m];
    scene::TAffineVectorList moved;
    moved.Reserve(static_cast<std::size_t>(mesh.VertexList.Count()));
    for (int i = 0; i < mesh.VertexList.Count(); ++i) {
      const scene::TAffineVector v = mesh.VertexList[i];
      moved.Add({v.x + offset.x, v.y + offset.y, v.z + offset.z});
    }
    mesh.VertexList = std::move(moved);
  }
}

}  // namespace

void LoadPartMesh(scene::TGLFreeForm& instance, const std::string& name) {
  if (name.empty()) return;
  std::string bytes = ReadWholeFile(name);  // throws before the instance is touched

  instance.Meshes.Clear();
  const formats::TVectorFileClass formatClass = formats::FindMeshFormat(name);
  {
    scene::SceneUpdateGuard hold(instance.Scene());
    if (const CachedLoad* cached = Cache().Find(name, formatClass, bytes)) {
      for (const SharedMesh& shared : cached->Meshes) {
        scene::TMeshObject& mesh = instance.Meshes.Add();
        mesh.PrimitiveMode = shared.PrimitiveMode;
        mesh.VertexList = shared.VertexList;
        mesh.NormalList = shared.NormalList;
        mesh.Visible = shared.Visible;
      }
    } else {
      std::unique_ptr<formats::TVectorFile> reader = formatClass(instance);
      reader->NormalsOrientation = instance.NormalsOrientation;
      reader->LoadFromBytes(bytes);
      // Must stay before the scaling and centring below, or the cache would hand one instance's
      // placement to the next. The bytes are moved away here, so nothing may read them afterwards.
      Cache().Store(name, formatClass, std::move(bytes), instance.Meshes);
    }
  }
  // Scaling goes first, so that the middle is that of the scaled mesh: x from 0 to 10 at a factor
  // of 2 becomes 0 to 20 and is then moved by -10.
  ApplyAutoScaling(instance);
  ApplyAutoCentering(instance);
  instance.StructureChanged();
}

void ClearPartMeshCache() { Cache().Clear(); }

std::vector<std::filesystem::path> ProgramDataFolders() {
  std::vector<std::filesystem::path> folders;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return folders;
  const auto bin = exe.parent_path();
  folders.push_back(bin.parent_path() / "data");
  folders.push_back(bin.parent_path() / "share" / "veltrane");
  folders.push_back(bin / "data");
  return folders;
}

PartLocator::PartLocator() : m_programFolders(ProgramDataFolders()) {}

PartLocator::PartLocator(std::filesystem::path folder) : m_folder(std::move(folder)) {}

std::string PartLocator::Resolve(const std::string& bareName) const {
  // The one folder is not searched: the path is returned whether or not the file exists. An
  // absolute name replaces the folder, as the path operator does.
  if (m_folder) return (*m_folder / bareName).string();
  std::error_code ec;
  if (std::filesystem::exists(bareName, ec)) return bareName;
  for (const auto& folder : m_programFolders) {
    const auto candidate = folder / bareName;
    if (std::filesystem::exists(candidate, ec)) return candidate.string();
  }
  return bareName;
}

}  // namespace veltrane::plate
