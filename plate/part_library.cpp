// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/part_library.h"

#include <algorithm>
#include <iterator>
#include <system_error>

namespace veltrane::plate {

// The order is the search order of Resolve: an executable at /opt/v/bin/app gives /opt/v/data,
// /opt/v/share/veltrane and /opt/v/bin/data. When the link cannot be read the list is empty, and
// only the name itself is tried.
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

PartLibrary::PartLibrary() : m_programFolders(ProgramDataFolders()) {}

PartLibrary::PartLibrary(std::filesystem::path folder) : m_folder(std::move(folder)) {}

std::string PartLibrary::Resolve(const std::string& bareName) const {
  if (m_folder) return (*m_folder / bareName).string();
  std::error_code ec;
  if (std::filesystem::exists(bareName, ec)) return bareName;
  for (const auto& folder : m_programFolders) {
    const auto candidate = folder / bareName;
    if (std::filesystem::exists(candidate, ec)) return candidate.string();
  }
  return bareName;
}

void PartLibrary::NewConversion() {
  // Only the mark is dropped; path, bytes and meshes stay, so that Load can compare them with the
  // file and skip the parse.
  for (Part& part : m_parts) part.Current = false;
}

void PartLibrary::Load(scene::TGLFreeForm& instance, const std::string& bareName) {
  if (bareName.empty()) return;
  auto it = std::find_if(m_parts.begin(), m_parts.end(),
                         [&](const Part& part) { return part.BareName == bareName; });
  if (it == m_parts.end()) {
    m_parts.emplace_back();
    m_parts.back().BareName = bareName;
    it = std::prev(m_parts.end());
  }
  Part& part = *it;
  if (!part.Current) {
    std::string path = Resolve(bareName);
    std::string bytes = ReadPartFile(path);  // throws with the instance untouched
    // No meshes means a first use or a parse that failed. A file too large to keep has left Bytes
    // empty, so its bytes differ here and it is parsed again.
    if (part.Meshes.empty() || path != part.Path || bytes != part.Bytes) {
      part.Meshes.clear();
      part.Bytes.clear();
      part.Path = std::move(path);
      instance.Meshes.Clear();  // a file that gives no usable mesh leaves the instance without one
      part.Meshes = ParsePartFile(part.Path, bytes);
      if (bytes.size() <= kMaxKeptBytes) part.Bytes = std::move(bytes);
    }
    // Reached only when nothing threw; after a failure the mark stays false and the next Load
    // starts over.
    part.Current = true;
  }
  SetPartMeshes(instance, part.Meshes);
}

}  // namespace veltrane::plate
