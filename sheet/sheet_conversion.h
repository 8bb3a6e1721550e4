// SPDX-License-Identifier: GPL-3.0-or-later
// The window's Convert with one label per line: each line of the text a label, its solid plate
// or its sign built, every plate placed on the printer's beds. Plain work without the scene, so that it can
// run off the window's thread; ShowSheet (sheet/sheet_scene.h) shows the result.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "batch/label_check.h"
#include "core/cancellation.h"
#include "job/print_job.h"
#include "plate/plate_options.h"
#include "plate/sign_options.h"
#include "shapes/font.h"
#include "sheet/bed_packing.h"
#include "sheet/sheet_jobs.h"

namespace veltrane::sheet {

// The lines of a text that cannot become labels. what() names each line and why, one a line:
// "Line 3: the text is empty\nLine 5: not in the braille table ...".
class ESheetLines : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A conversion stopped by its caller (the window's Cancel).
using ECancelled = core::ECancelled;

// Each label a sign: its letters its own text, set in Font (which the caller owns).
struct SheetSigns {
  plate::SignOptions Letters;  // PrintText is not used
  const shapes::Font* Font = nullptr;
};

struct SheetRequest {
  batch::LabelLayout Layout;  // table, wrap and columns of every label
  plate::PlateOptions Plate;
  std::optional<SheetSigns> Signs;  // none: solid plates
  std::string SizePreset;  // of Plate's sizes, for the objects' metadata ("ada", "custom")
  Footprint Bed{250, 210};
  double Spacing = 5;
  // Told the plates built so far and their count, from any thread.
  std::function<void(std::size_t built, std::size_t total)> Progress = {};
  // Read between plates: true ends the conversion with ECancelled.
  const std::atomic<bool>* Cancel = nullptr;
};

struct SheetResult {
  std::vector<batch::Label> Labels;
  std::vector<core::PlacedCells> Cells;  // of each label
  std::vector<job::PrintJob> Beds;       // one job a bed
  job::PrintJob Braille;                 // an object of each label, in order, with its rows
  std::size_t Plates = 0;                // with the copies
};

// Every line of `text` (lines that are empty or blank left out) is a label, checked as a
// batch's rows are (batch::LayOutLabel); then the plates are built side by side, or the signs
// one after the other as veltrane-cli --batch --sign builds them, and placed on beds
// (SheetJobs). Throws ESheetLines for lines that cannot be labels, for signs that cannot be made
// of their line (a character the font cannot raise, a sign too large) and for plates larger
// than the bed (every such line named), batch::EBatchFile for a text without any label,
// ECancelled, the plate builder's errors (plate::EPlateValue), and for signs the errors of the
// run's values and font (CheckSignFont) before any sign is built.
SheetResult ConvertTextToSheet(std::string_view text, const SheetRequest& request);

// A label's place on a sheet: its plate, named by the label's name (else its text's first line),
// with its source text, table and size preset as metadata.
SheetLabel LabelOnSheet(const batch::Label& label, std::shared_ptr<const scene::IndexedMesh> mesh,
                        const std::string& table, const std::string& sizePreset);

// The preset whose sizes `size` has ("ada", ...), else "custom".
std::string PresetOfSize(const plate::BrailleSize& size);

// "Sheet: 12 labels on 1 bed." (with the plates when copies make more: "12 labels, 15 plates
// on 2 beds").
std::string SheetStatus(std::size_t labels, std::size_t plates, std::size_t beds);

}  // namespace veltrane::sheet
