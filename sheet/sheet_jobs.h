// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet: many labels' plates placed on a printer's beds, one print job for each bed, each
// label one object of its bed and each copy of it one more placement of that object.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "job/print_job.h"
#include "scene/indexed_mesh.h"
#include "sheet/bed_packing.h"

namespace veltrane::sheet {

struct SheetLabel {
  std::shared_ptr<const scene::IndexedMesh> Mesh;  // the plate, as its builder made it (not null)
  std::string Name;                                // its object's name
  job::ObjectMetadata Metadata;
  job::Material Material;  // of the plate's one part
  int Copies = 1;          // 1 or more
};

// Packs every copy of every label (PackOnBeds, `spacing` mm apart on beds of `bed`) and makes a
// job of each bed used, titled `title`: an object for each label with a copy on that bed, in
// label order, named and described as the label says, of one part (the plate, named
// "Braille plate"). Its build transform moves the plate's lowest corner to its first copy's
// place on that bed (the plate lying flat, its bottom on z = 0); its other copies on that bed
// are its copy transforms, in order. Throws ETooLargeForBed with the label's index (not the
// copy's) for a plate larger than the bed.
std::vector<job::PrintJob> SheetJobs(const std::vector<SheetLabel>& labels, const Footprint& bed,
                                     double spacing, const std::string& title);

// The files of a sheet of `beds` beds named `fileName` ("rooms.3mf"): that name for the first
// bed, then the name with "-2", "-3", ... before its suffix ("rooms-2.3mf"), or at its end when
// it has none.
std::vector<std::string> BedFileNames(const std::string& fileName, std::size_t beds);

// The files there are beside `fileName` that BedFileNames names for a bed past the `beds`-th
// ("rooms-26.3mf" beside a sheet of 25 beds): what a run of more beds left, which this sheet
// neither writes nor removes. In the order of their beds, named as BedFileNames names them.
std::vector<std::string> LeftBedFiles(const std::string& fileName, std::size_t beds);

// The warning of `left` (LeftBedFiles, not empty): "the files \"rooms-3.3mf\" and
// \"rooms-4.3mf\" of an earlier sheet of more beds are left as they were: they are not part of
// this sheet", the first and the last named, with their count when there are more.
std::string LeftBedFilesText(const std::vector<std::string>& left);

}  // namespace veltrane::sheet
