// SPDX-License-Identifier: GPL-3.0-or-later
// The mesh readers' registry: which reader loads a part file, chosen by its name's extension.
// (The writers of a print job are listed in formats/file_writers.h.)
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/free_form.h"

namespace veltrane::formats {

// A reader of one mesh file format. A fresh one is made for each load, for one part instance.
class TVectorFile {
 public:
  explicit TVectorFile(scene::TGLFreeForm& owner) : m_owner(owner) {}
  virtual ~TVectorFile() = default;

  scene::TGLFreeForm& Owner() const { return m_owner; }
  scene::TMeshNormalsOrientation NormalsOrientation = scene::TMeshNormalsOrientation::mnoDefault;

  // Reads a whole file's bytes and appends the mesh objects it holds to Owner().Meshes. Never
  // throws for any content: a file the reader rejects adds no mesh object and leaves its reason
  // in RejectReason().
  virtual void LoadFromBytes(std::string_view bytes) = 0;

  // Why the last LoadFromBytes added no mesh object ("End of Loop Not Found"); empty when it
  // read the file.
  const std::string& RejectReason() const { return m_rejectReason; }

 protected:
  void SetRejectReason(std::string reason) { m_rejectReason = std::move(reason); }

 private:
  scene::TGLFreeForm& m_owner;
  std::string m_rejectReason;
};

// A format class: makes a reader for an instance.
using TVectorFileClass = std::unique_ptr<TVectorFile> (*)(scene::TGLFreeForm& owner);

struct TVectorFileFormat {
  std::string Extension;  // lower case, without the dot
  std::string Description;
  TVectorFileClass FormatClass = nullptr;
};

class TVectorFileFormatsList {
 public:
  void Add(TVectorFileFormat format) { m_formats.push_back(std::move(format)); }
  // The newest entry with that extension (lower case), or null.
  const TVectorFileFormat* FindExtension(std::string_view extension) const;

 private:
  std::vector<TVectorFileFormat> m_formats;
};

// The process's registry; the built-in formats ("stl") are entered on first use.
TVectorFileFormatsList& VectorFileFormats();

// The format class for a file name: the text after its last dot, in lower case. Throws
// EInvalidVectorFile naming the extension when no format has it.
TVectorFileClass FindMeshFormat(const std::string& fileName);

}  // namespace veltrane::formats
