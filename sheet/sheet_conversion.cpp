// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet_conversion.h"

#include <atomic>

#include "core/braille_text.h"
#include "files/errors.h"
#include "plate/sign_plate.h"
#include "sheet/label_plates.h"

namespace veltrane::sheet {
namespace {

// Converts a text into print jobs in stages: read the labels, lay out their cells, build a mesh
// for each, check the meshes against the bed, then place them. Labels, cells and meshes are
// matched by index throughout, so a stage must keep a slot even for a label that failed. Faults of
// single lines are gathered in one string and thrown together at the end of their stage, so a
// later stage starts only when that string is empty.
std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string FirstLine(std::string_view text) {
  // Without a line break find returns npos, and substr then keeps the whole text.
  text = text.substr(0, text.find('\n'));
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

// The labels' signs, one after the other with one font, each raising its label's text. A sign
// that cannot be made of its label is named in `bad`, as veltrane-cli --batch names the row.
std::vector<scene::IndexedMesh> BuildSigns(const SheetResult& result, const SheetRequest& request,
                                           std::string& bad) {
  const SheetSigns& signs = *request.Signs;
  plate::SignOptions letters = signs.Letters;
  letters.PrintText.clear();
  // Checked once, outside the try below: a font or value that is wrong for the whole run ends it
  // here, instead of being reported again for every line.
  plate::CheckSignFont(*signs.Font, letters, request.Plate.ChordTolerance);
  std::vector<scene::IndexedMesh> meshes;
  for (std::size_t k = 0; k < result.Labels.size(); ++k) {
    // Also outside the try, so that a cancellation ends the run and is not listed as a bad line.
    if (request.Cancel && request.Cancel->load()) throw ECancelled();
    try {
      meshes.push_back(
          plate::BuildSign(result.Cells[k], result.Labels[k].Text, request.Plate, letters, *signs.Font).Mesh);
    } catch (const std::exception& error) {
      bad += "Line " + std::to_string(result.Labels[k].Line) + ": " + files::UserMessage(error) + "\n";
      // An empty mesh keeps meshes[k] in step with Labels[k]; the caller throws on a non-empty
      // `bad` before it uses any mesh.
      meshes.emplace_back();
    }
    if (request.Progress) request.Progress(k + 1, result.Labels.size());
  }
  return meshes;
}

}  // namespace

std::string PresetOfSize(const plate::BrailleSize& size) {
  for (const plate::SizePreset& preset : plate::SizePresets()) {
    const plate::BrailleSize& s = preset.Size;
    // The comparison is exact, without a tolerance: a size that differs from a preset in one
    // value, however slightly, counts as custom.
    if (s.DotDiameter == size.DotDiameter && s.DotHeight == size.DotHeight &&
        s.DotPitch == size.DotPitch && s.CellPitch == size.CellPitch &&
        s.LinePitch == size.LinePitch) {
      return preset.Name;
    }
  }
  return "custom";
}

SheetLabel LabelOnSheet(const batch::Label& label, std::shared_ptr<const scene::IndexedMesh> mesh,
                        const std::string& table, const std::string& sizePreset) {
  SheetLabel entry;
  entry.Mesh = std::move(mesh);
  entry.Name = label.Name.empty() ? FirstLine(label.Text) : label.Name;
  entry.Metadata.Title = entry.Name;
  entry.Metadata.SourceText = label.Text;
  entry.Metadata.Table = table;
  entry.Metadata.SizePreset = sizePreset;
  entry.Material = {"Braille plate", {243, 168, 45, 255}};
  entry.Copies = label.Copies;
  return entry;
}

std::string SheetStatus(std::size_t labels, std::size_t plates, std::size_t beds) {
  std::string text = "Sheet: " + Counted(labels, "label", "labels");
  if (plates != labels) text += ", " + Counted(plates, "plate", "plates");
  return text + " on " + Counted(beds, "bed", "beds") + ".";
}

SheetResult ConvertTextToSheet(std::string_view text, const SheetRequest& request) {
  SheetResult result;
  result.Labels = batch::ReadLabelList(text, batch::ListFormat::Lines).Labels;
  std::string bad;
  for (const batch::Label& label : result.Labels) {
    batch::LaidOutLabel laid;
    if (std::optional<std::string> reason = batch::LayOutLabel(label, request.Layout, laid)) {
      bad += "Line " + std::to_string(label.Line) + ": " + *reason + "\n";
    }
    result.Cells.push_back(std::move(laid.Cells));
  }
  if (!bad.empty()) {
    bad.pop_back();
    throw ESheetLines(bad);
  }
  // The pointers are taken in a loop of their own, once result.Cells has its final length; taken
  // while it was still growing, they could be left dangling by a reallocation.
  std::vector<const core::PlacedCells*> cells;
  for (const core::PlacedCells& c : result.Cells) cells.push_back(&c);
  std::vector<scene::IndexedMesh> meshes =
      request.Signs ? BuildSigns(result, request, bad)
                    : BuildSolidPlates(cells, request.Plate, 0, [&](std::size_t done) {
                        // Runs on whichever thread built the plate. The throw stops ParallelFor
                        // from handing out more plates, but those already begun are finished
                        // first.
                        if (request.Cancel && request.Cancel->load()) throw ECancelled();
                        if (request.Progress) request.Progress(done, cells.size());
                      });
  // Only signs add to `bad` in this stage; a solid plate that fails throws at once.
  if (!bad.empty()) {
    bad.pop_back();
    throw ESheetLines(bad);
  }
  std::vector<SheetLabel> labels;
  for (std::size_t k = 0; k < meshes.size(); ++k) {
    // Measured before the mesh is moved into its label below. A plate that is too large still goes
    // through the rest of the loop, so that one error names every such line.
    const Footprint size = FootprintOf(meshes[k]);
    if (!FitsOnBed(size, request.Bed)) {
      bad += "Line " + std::to_string(result.Labels[k].Line) + ": " +
             LargerThanBedText(size, request.Bed) + "\n";
    }
    labels.push_back(LabelOnSheet(result.Labels[k],
                                  std::make_shared<const scene::IndexedMesh>(std::move(meshes[k])),
                                  request.Layout.Translator->Name(), request.SizePreset));
    // Set before the metadata is copied to the Braille object, so that both carry the rows.
    labels.back().Metadata.BrailleRows = core::UnicodeBrailleRows(result.Cells[k]);
    job::Object& braille = result.Braille.Objects.emplace_back();
    braille.Name = labels.back().Name;
    braille.Metadata = labels.back().Metadata;
    result.Plates += static_cast<std::size_t>(result.Labels[k].Copies);
  }
  if (!bad.empty()) {
    bad.pop_back();
    throw ESheetLines(bad);
  }
  result.Beds = SheetJobs(labels, request.Bed, request.Spacing, "Braille labels");
  return result;
}

}  // namespace veltrane::sheet
