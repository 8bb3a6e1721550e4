// Loading a part instance's mesh from its file, and finding the part files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scene/free_form.h"

namespace veltrane::plate {

// Replaces the instance's mesh objects with those read from the file `name` (relative to the
// current folder unless absolute), keeping the file's coordinates. An empty name does nothing.
// Throws formats::EFileNotFound when no such file exists and formats::EFOpenError when it cannot be opened or read;
// the instance is untouched then. A file that opens but that its reader rejects raises nothing
// and leaves the instance without mesh objects. Throws formats::EInvalidVectorFile for an unknown
// extension (after the old mesh objects were destroyed).
//
// Each call opens and reads the file. When the bytes are the same as those of an earlier load of
// the same name, the instance shares that load's (immutable) mesh data instead of parsing again.
void LoadPartMesh(scene::TGLFreeForm& instance, const std::string& name);

// Forgets the shared results of earlier loads (tests and benchmarks use it to measure a cold
// load).
void ClearPartMeshCache();

// Where the part files are looked for.
class PartLocator {
 public:
  // The current folder first, then the program's own data folders.
  PartLocator();
  // Only `folder`.
  explicit PartLocator(std::filesystem::path folder);

  // The name to load for a part file: the first folder that holds it, or, when none does, the
  // bare name itself (or the path in the one named folder), so that the load reports it missing.
  std::string Resolve(const std::string& bareName) const;

  const std::optional<std::filesystem::path>& Folder() const { return m_folder; }

 private:
  std::optional<std::filesystem::path> m_folder;
  std::vector<std::filesystem::path> m_programFolders;
};

// The program's data folders, from the running executable's place: <bin>/../data in the build
// tree, <prefix>/share/veltrane when installed.
std::vector<std::filesystem::path> ProgramDataFolders();

}  // namespace veltrane::plate
