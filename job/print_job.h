// SPDX-License-Identifier: GPL-3.0-or-later
// The print job: what one file holds, between the models that build it and the writers that
// save it. A job holds objects (each placed on the bed by its build transform, with its own name
// and metadata), and each object holds parts (a mesh in one material, placed in its object).
// Plain values, no Qt, no files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scene/indexed_mesh.h"
#include "scene/vector_types.h"

namespace veltrane::job {

// A display colour in sRGB, 8 bits a channel; A 255 is opaque.
struct Colour {
  std::uint8_t R = 0, G = 0, B = 0, A = 255;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// What a part is printed in, as the slicer's user is shown it: a name ("Plate", "Raised
// letters") and the colour it is drawn in. A material without a name is none: the slicer
// chooses, and the file names no material for the part.
struct Material {
  std::string Name;
  Colour DisplayColour;
  bool IsNone() const { return Name.empty(); }
  friend bool operator==(const Material&, const Material&) = default;
};

// One mesh of an object in one material. Parts of one object keep their places relative to
// each other; a mesh may be shared by many parts (the tiles of a plate).
struct Part {
  std::string Name;
  job::Material Material;
  std::shared_ptr<const scene::IndexedMesh> Mesh;  // not null
  // From the mesh's coordinates into the object's, a row vector times the matrix (the scene's
  // and the 3MF's convention): rows 0 to 2 the axes, row 3 the translation; column 3 unused.
  scene::TMatrix4f Transform = scene::IdentityMatrix();
};

// What a reader of the file learns of an object besides its shape. Empty fields are not known.
struct ObjectMetadata {
  std::string Title;       // "Room 101"
  std::string SourceText;  // the text the braille was made from, as given (UTF-8)
  std::string Table;       // the braille mode: "basic" or a liblouis table list
  std::string SizePreset;  // "ada", "marburg", ...; empty for the tiles plate
  std::string Language;    // the text's language as a BCP 47 tag: "en", "de-DE"
  // The braille's rows as Unicode braille (UTF-8, the blank cell U+2800), for the writers of
  // braille text; empty when not known.
  std::vector<std::string> BrailleRows;
};

// One thing on the bed, made of its parts.
struct Object {
  std::string Name;
  ObjectMetadata Metadata;
  // From the object's coordinates onto the bed, in millimetres (same convention as
  // Part::Transform): where the object is printed and which way up.
  scene::TMatrix4f BuildTransform = scene::IdentityMatrix();
  // Where further copies of the object are printed, each from the object's coordinates onto
  // the bed as BuildTransform is: a file holds the object once and places it once more for each
  // (in a 3MF, one build item each). Empty for an object printed once.
  std::vector<scene::TMatrix4f> CopyTransforms;
  std::vector<Part> Parts;
};

// A change of filament for a printer with one nozzle: print what lies above Height (mm above
// the bed) in the colour Next.
struct ColourChange {
  double Height = 0;
  Colour Next;
  friend bool operator==(const ColourChange&, const ColourChange&) = default;
};

struct PrintJob {
  std::string Title;  // the document's title
  std::vector<Object> Objects;
  std::vector<ColourChange> ColourChanges;  // from the lowest up; files that can, ask for them
};

// A job of one object of one part: `mesh` as it is, no material, nothing moved.
PrintJob SingleMeshJob(std::shared_ptr<const scene::IndexedMesh> mesh, std::string title,
                       std::string objectName);

// Where an object is printed: its build transform, then each of its copy transforms.
std::vector<scene::TMatrix4f> Placements(const Object& object);

// The triangles printed: every part of every object, once for each of its placements.
std::size_t TriangleCount(const PrintJob& job);

// The materials of the job's parts, each once (by name and colour), in the order of their first
// use; the part without a material is left out.
std::vector<Material> DistinctMaterials(const PrintJob& job);

// The language a file of the whole job states: the objects' Language where they all have the
// same one, otherwise "und" (undetermined), as the 3MF and XML use it.
std::string JobLanguage(const PrintJob& job);

// Whether `m` moves nothing (equal to the identity matrix bit for bit, -0 taken as 0).
bool IsIdentity(const scene::TMatrix4f& m);

// The transform that applies `first`, then `second` (row vectors: first times second), each
// entry summed in double precision and rounded to a float once.
scene::TMatrix4f Then(const scene::TMatrix4f& first, const scene::TMatrix4f& second);

// Where every part of `object` lies on the bed: each part's transform then the object's build
// transform, each component's smallest and largest value over all vertices. All zero for an
// object without vertices.
scene::MeshBounds BedBounds(const Object& object);

}  // namespace veltrane::job
