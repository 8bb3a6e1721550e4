// SPDX-License-Identifier: GPL-3.0-or-later
// The 3MF model file (3D/3dmodel.model) of a print job as plain XML text, made in pieces that
// threads can make apart, and the list of an object's parts that PrusaSlicer reads.
//
// Each object of the job is one mesh object holding all its parts: their vertices moved by the
// part's transform, their triangles in the part's material (the object's first material is its
// default, the others are named per triangle); an object of several parts names them as
// triangle sets (the core format's extension) and in PrusaSlicer's volume list, so that slicers
// keep the parts where they are and show their names. Materials are one <basematerials> group
// with each material's name and display colour. Each object is one build item for each of its
// placements (its build transform and its copy transforms). The job's title and the objects' metadata are <metadata> of the model; the
// model's xml:lang is the objects' shared language.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "job/print_job.h"

namespace veltrane::formats {

// The text of a print job's model. The text is cut at fixed places (after every kRun lines of
// it, counting a run of fixed text as one line), so the pieces, and so the package, are the same
// whatever number of threads made them. Vertices and triangles keep the parts' order; numbers
// stand in their shortest round-trip form. The job must outlive this object.
class ThreeMfModel {
 public:
  static constexpr std::size_t kRun = std::size_t{1} << 14;

  // Throws std::invalid_argument for a part without a mesh, a vertex or a transform that is not
  // a finite number (which XML has no number for); Piece throws it for a vertex that its part's
  // transform moves past the floats' range.
  explicit ThreeMfModel(const job::PrintJob& job);

  std::size_t Pieces() const { return (m_lines + kRun - 1) / kRun; }

  // The text of piece `index` (below Pieces()), made in `scratch`, valid until the next call
  // with it. Any number of threads may make pieces at once, each with its own scratch.
  std::string_view Piece(std::size_t index, std::string& scratch) const;

  // Whether piece `index` holds vertex lines more than any other: they are worth a stronger
  // level of compression than triangle lines are.
  bool MostlyVertices(std::size_t index) const;

  // The whole text (tests and small jobs).
  std::string Text() const;

  // Whether some object has more than one part: the package then holds PrusaSlicer's volume
  // list (SlicerVolumes) as "Metadata/Slic3r_PE_model.config".
  bool NamesParts() const { return m_namesParts; }

  // PrusaSlicer's volume list: for each object its name and, for each part, its name, its range
  // of the object's triangles and its extruder (its material's place in the materials' list,
  // from 1).
  std::string SlicerVolumes() const;

 private:
  // A stretch of the text: fixed words (one line), or the vertex or triangle lines of a part.
  struct Span {
    enum class Kind : std::uint8_t { Fixed, Vertices, Triangles } What;
    std::uint32_t Object = 0, Part = 0;
    std::size_t FirstLine = 0, Lines = 0;
    std::string Words;  // Fixed
  };
  struct PartPlace {
    std::uint64_t FirstVertex = 0, FirstTriangle = 0;
    std::string MaterialWords;  // ` pid="1" p1="k"` for a material other than the object's
  };

  void AddFixed(std::string words);
  void AddLines(Span::Kind kind, std::uint32_t object, std::uint32_t part, std::size_t lines);
  char* WriteLines(const Span& span, std::size_t first, std::size_t last, char* out) const;

  const job::PrintJob& m_job;
  std::vector<job::Material> m_materials;
  std::vector<std::vector<PartPlace>> m_places;  // by object, by part
  std::vector<Span> m_spans;
  std::size_t m_lines = 0;
  bool m_namesParts = false;
};

// PrusaSlicer's colour changes (Metadata/Prusa_Slicer_custom_gcode_per_print_z.xml) of
// job.ColourChanges: for each, a colour change (M600) at its height for the first extruder, to
// its colour, in single-extruder mode, just above its height: PrusaSlicer changes colour at
// the start of the first layer whose top lies at or above print_z, so a layer that ends at the
// height keeps the colour below it and the next one takes the new colour.
std::string SlicerColourChanges(const job::PrintJob& job);

// `text` as it may stand in XML character data or an attribute value: &, <, > and " escaped,
// tab, line feed and carriage return as character references, and every byte that is not UTF-8
// or a character XML does not allow (other controls, U+FFFE, U+FFFF) as U+FFFD.
std::string XmlText(std::string_view text);

}  // namespace veltrane::formats
