// SPDX-License-Identifier: GPL-3.0-or-later
// The part library: where the part files are found, and their meshes, read once per conversion
// and shared by every instance of the part.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "plate/part_file.h"
#include "scene/free_form.h"

namespace veltrane::plate {

// The window and the CLI each own one; a plate is built with the library it is given, so two
// libraries never share anything.
class PartLibrary {
 public:
  // The current folder first, then the program's own data folders.
  PartLibrary();
  // Only `folder`.
  explicit PartLibrary(std::filesystem::path folder);

  // The name to load for a part file: the first folder that holds it, or, when none does, the
  // bare name itself (or the path in the one named folder), so that the load reports it missing.
  // Asks the file system on every call.
  std::string Resolve(const std::string& bareName) const;

  const std::optional<std::filesystem::path>& Folder() const { return m_folder; }

  // Starts a conversion: the next use of each part finds and reads its file anew, so a file
  // changed, added or removed since the last conversion is seen.
  void NewConversion();

  // Replaces the instance's mesh objects with those of the part file `bareName` (a path when it
  // is absolute), keeping the file's coordinates. An empty name does nothing.
  //
  // The first use of a name since NewConversion (or since the library was made) finds the file
  // (Resolve), reads it (ReadPartFile) and parses it (ParsePartFile), unless its bytes are the
  // ones this library parsed last time for the same path; every later use in the conversion
  // hands out that result without touching the file system. All instances of a part share one
  // copy of its vertex data.
  //
  // Throws what ReadPartFile throws with the instance untouched, and what ParsePartFile throws
  // with the instance left without mesh objects. A use that failed is tried afresh next time.
  void Load(scene::TGLFreeForm& instance, const std::string& bareName);

 private:
  struct Part {
    std::string BareName;
    bool Current = false;  // found and read in this conversion
    std::string Path;      // where it was read
    std::string Bytes;     // what was read, to see next time whether it changed (small files)
    PartMeshes Meshes;
  };
  // Files above this size are parsed again each conversion instead of being kept to compare.
  static constexpr std::size_t kMaxKeptBytes = std::size_t{16} << 20;

  std::optional<std::filesystem::path> m_folder;
  std::vector<std::filesystem::path> m_programFolders;
  std::vector<Part> m_parts;
};

// The program's data folders, from the running executable's place: <bin>/../data in the build
// tree, <prefix>/share/veltrane when installed.
std::vector<std::filesystem::path> ProgramDataFolders();

}  // namespace veltrane::plate
