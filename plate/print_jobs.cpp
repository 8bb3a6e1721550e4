// SPDX-License-Identifier: GPL-3.0-or-later
#include "plate/print_jobs.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/unicode_text.h"
#include "job/colour_names.h"
#include "scene/affine_vector_list.h"

namespace veltrane::plate {
namespace {

// Turns plate geometry and its text into the print jobs the writers save, and words the names and
// the status line that go with them. PlateMetadata gathers the title, text, language and size
// preset; a job builder then makes one object from that metadata and fills it with parts. The
// tiles job shares meshes between its instances, while a model built whole goes through
// OnePartJob, after which ModelJob may add the raised part and a colour change. PartJob picks
// parts by position, so their order matters.
constexpr std::size_t kMostNameCharacters = 80;

// Compared exactly, without tolerance: a pitch of 2.5001 does not fit a preset of 2.5.
bool SameSize(const BrailleSize& a, const BrailleSize& b) {
  return a.DotDiameter == b.DotDiameter && a.DotHeight == b.DotHeight && a.DotPitch == b.DotPitch &&
         a.CellPitch == b.CellPitch && a.LinePitch == b.LinePitch;
}

job::Object PlateObject(const job::ObjectMetadata& metadata) {
  job::Object object;
  object.Name = metadata.Title;
  object.Metadata = metadata;
  return object;
}

}  // namespace

std::string PlateName(std::string_view text) {
  std::u32string characters = core::DecodeUtf8(text);
  for (char32_t& ch : characters) {
    // Done before the trimming, so that line breaks and tabs at either end go too. A CR LF pair
    // inside the text becomes two spaces.
    if (ch == U'\n' || ch == U'\r' || ch == U'\t') ch = U' ';
  }
  const std::size_t first = characters.find_first_not_of(U' ');
  if (first == std::u32string::npos) return "Braille plate";
  const std::size_t last = characters.find_last_not_of(U' ');
  characters = characters.substr(first, last - first + 1);
  const bool cut = characters.size() > kMostNameCharacters;
  // One place is left for the ellipsis: 81 characters become 79 and the ellipsis, while 80 stay
  // whole. Counting decoded characters keeps a UTF-8 sequence from being split.
  if (cut) characters.resize(kMostNameCharacters - 1);
  std::string name;
  for (const char32_t ch : characters) core::AppendUtf8(name, ch);
  if (cut) name += "\u2026";
  return name;
}

std::string SizePresetName(const BrailleSize& size, std::string_view preset) {
  // The preset asked for is tried first, so its name is kept even if an earlier one in the list
  // has the same sizes. When the sizes no longer fit it, the search below decides.
  if (const std::optional<BrailleSize> chosen = FindSizePreset(preset); chosen && SameSize(*chosen, size)) {
    return std::string(preset);
  }
  for (const SizePreset& known : SizePresets()) {
    if (SameSize(known.Size, size)) return known.Name;
  }
  return "custom";
}

job::ObjectMetadata PlateMetadata(std::string_view text, const core::Translator* translator,
                                  const BrailleSize* size, std::string_view preset) {
  job::ObjectMetadata metadata;
  metadata.Title = PlateName(text);
  metadata.SourceText = std::string(text);
  // Must live as long as `mode`, which refers to it when there is no translator.
  const core::BasicTranslator basic;
  const core::Translator& mode = translator ? *translator : basic;
  metadata.Table = mode.Name();
  metadata.Language = mode.Language();
  if (size) metadata.SizePreset = SizePresetName(*size, preset);
  return metadata;
}

job::PrintJob TilesPlateJob(const FreeFormList& freeForms, const job::ObjectMetadata& metadata) {
  job::PrintJob job;
  job.Title = metadata.SourceText;
  job::Object& object = job.Objects.emplace_back(PlateObject(metadata));
  object.Parts.reserve(freeForms.size());
  // The meshes made so far, by the triangle list they were made from.
  struct Shared {
    scene::TAffineVectorList Triangles;  // keeps the storage alive, so its identity is not reused
    std::shared_ptr<const scene::IndexedMesh> Mesh;
  };
  std::vector<Shared> shared;
  for (const scene::TGLFreeForm* instance : freeForms) {
    const scene::TAffineVectorList triangles = scene::CollectTriangles(*instance);
    // Rounds down to whole triangles: 7 vertices give 6.
    const std::size_t count = static_cast<std::size_t>(triangles.Count()) / 3 * 3;
    // No part is made here, so a part's index may differ from its instance's.
    if (count == 0) continue;
    std::shared_ptr<const scene::IndexedMesh> mesh;
    for (const Shared& known : shared) {
      // Lists on the same storage could still differ in length, so the vertex count must match as
      // well.
      if (known.Triangles.SharesStorageWith(triangles) && known.Mesh->Vertices.size() == count) {
        mesh = known.Mesh;
        break;
      }
    }
    if (!mesh) {
      auto made = std::make_shared<scene::IndexedMesh>();
      made->Vertices.assign(triangles.Data(), triangles.Data() + count);
      made->Triangles.reserve(count / 3);
      for (std::uint32_t k = 0; k < count; k += 3) made->Triangles.push_back({k, k + 1, k + 2});
      mesh = made;
      shared.push_back({triangles, mesh});
    }
    job::Part& part = object.Parts.emplace_back();
    const std::string& material = instance->Material.LibMaterialName();
    if (material == SupportMaterial) {
      part.Name = "Support tile";
      part.Material = kTileMaterial;
    } else if (material == DotMaterial) {
      part.Name = "Dot";
      part.Material = kDotMaterial;
    } else {
      part.Name = "Part";
    }
    // `shared` holds its own pointer, so a later instance still finds the mesh after this move.
    // The mesh is the same for all of them; the transform below places each one.
    part.Mesh = std::move(mesh);
    part.Transform = instance->WorldMatrix();
  }
  return job;
}

job::PrintJob OnePartJob(std::shared_ptr<const scene::IndexedMesh> mesh, const job::ObjectMetadata& metadata,
                         std::string partName, job::Material material) {
  job::PrintJob job;
  job.Title = metadata.SourceText.empty() ? metadata.Title : metadata.SourceText;
  job::Object& object = job.Objects.emplace_back(PlateObject(metadata));
  object.Parts.push_back(job::Part{std::move(partName), std::move(material), std::move(mesh)});
  return job;
}

job::PrintJob SolidPlateJob(std::shared_ptr<const scene::IndexedMesh> mesh,
                            const job::ObjectMetadata& metadata) {
  return OnePartJob(std::move(mesh), metadata, "Braille plate", kPlateMaterial);
}

job::Material PlateMaterial(const job::Colour& colour) { return {"Plate", colour}; }
job::Material RaisedMaterial(const job::Colour& colour) { return {"Raised", colour}; }

job::PrintJob ModelJob(PlateModel model, const job::ObjectMetadata& metadata, std::string partName,
                       const std::optional<PlateColours>& colours, std::string raisedName) {
  const job::Material plate = colours ? PlateMaterial(colours->Plate) : kPlateMaterial;
  job::PrintJob job =
      OnePartJob(std::make_shared<const scene::IndexedMesh>(std::move(model.Mesh)), metadata, std::move(partName), plate);
  job::Object& object = job.Objects.front();
  object.BuildTransform = model.BedTransform;
  if (model.Raised) {
    const job::Colour raised = colours ? colours->Raised : kDotMaterial.DisplayColour;
    // The raised part must stay second: WriteModelFiles names part 1 as raised, and ColoursText
    // tells the user it is extruder 2.
    object.Parts.push_back(job::Part{std::move(raisedName), RaisedMaterial(raised),
                                     std::make_shared<const scene::IndexedMesh>(std::move(*model.Raised))});
    // Both meshes have been moved from by now, though Raised still holds a value, so
    // ColourChangeHeight must not depend on their vertices.
    if (const std::optional<double> height = ColourChangeHeight(model)) job.ColourChanges.push_back({*height, raised});
  }
  return job;
}

// The object is copied with its name, metadata and BuildTransform, so the files of different parts
// share one placement; the meshes are shared, not copied. A job without an object or without that
// part throws std::out_of_range.
job::PrintJob PartJob(const job::PrintJob& whole, std::size_t part) {
  job::PrintJob job;
  job.Title = whole.Title;
  job::Object object = whole.Objects.at(0);
  object.Parts = {object.Parts.at(part)};
  job.Objects.push_back(std::move(object));
  return job;
}

std::string PartFileName(const std::string& fileName, const std::string& part) {
  const std::size_t slash = fileName.find_last_of('/');
  const std::size_t dot = fileName.find_last_of('.');
  // A dot in a folder's name starts no suffix: parts.v2/door becomes parts.v2/door-plate.stl.
  const bool suffixed = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return suffixed ? fileName.substr(0, dot) + "-" + part + fileName.substr(dot) : fileName + "-" + part + ".stl";
}

std::string ColoursText(const PlateModel& model, const PlateColours& colours, bool keepsColours) {
  std::string text = "Two colours: the plate " + job::ColourName(colours.Plate) + ", the raised part " +
                     job::ColourName(colours.Raised) + "; ";
  if (const std::optional<double> height = ColourChangeHeight(model)) {
    const std::string mm = MmText(*height);
    // Layers must end at this height, or one layer would hold both colours: for 2 mm, layers of
    // 0.2 mm end there after ten, while layers of 0.3 mm step from 1.8 to 2.1.
    return text + "change filament at the first layer above " + mm + ", with layers that end at " + mm +
           (keepsColours ? " (PrusaSlicer reads the change from the file; in other slicers add it there)."
                         : " (add the filament change there in your slicer).");
  }
  return text + "standing, the plate and the raised part share every layer: print them with two extruders "
                "(the raised part is extruder 2), or print the plate flat for a filament change.";
}

}  // namespace veltrane::plate
