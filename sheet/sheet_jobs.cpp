// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet_jobs.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

#include "sheet/label_plates.h"

namespace veltrane::sheet {
namespace {

// Places the copies of labels on beds as print jobs, and works out the file names for those beds.
// Each label is expanded into one rectangle per copy for PackOnBeds, and the placements are then
// folded back into one object per label and bed. File names share one numbering rule: the first
// bed keeps the given name and later beds add their number, which is also how files left from a
// larger sheet are recognised.
scene::TMatrix4f Translation(double x, double y, double z) {
  scene::TMatrix4f m = scene::IdentityMatrix();
  m[3] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), 1};
  return m;
}

}  // namespace

std::vector<job::PrintJob> SheetJobs(const std::vector<SheetLabel>& labels, const Footprint& bed,
                                     double spacing, const std::string& title) {
  std::vector<Footprint> pieces;
  std::vector<std::size_t> labelOf;  // the label of each piece (copy)
  std::vector<scene::MeshBounds> bounds;
  for (std::size_t k = 0; k < labels.size(); ++k) {
    bounds.push_back(scene::BoundsOf(*labels[k].Mesh));
    const Footprint size = FootprintOf(*labels[k].Mesh);
    // Thrown here with the label's index; PackOnBeds would give the index of the piece, which
    // differs once a label has several copies. With 3 copies of label 0, label 1 is piece 3.
    if (!FitsOnBed(size, bed)) throw ETooLargeForBed(k);
    for (int copy = 0; copy < labels[k].Copies; ++copy) {
      pieces.push_back(size);
      labelOf.push_back(k);
    }
  }
  const std::vector<Placement> placements = PackOnBeds(pieces, bed, spacing);

  std::size_t beds = 0;
  // Beds are numbered without gaps, so the highest number plus one is their count; without pieces
  // it stays 0 and no job is made.
  for (const Placement& p : placements) beds = std::max(beds, p.Bed + 1);
  std::vector<job::PrintJob> jobs(beds);
  // The object of each label on each bed, as an index into that bed's objects.
  std::vector<std::map<std::size_t, std::size_t>> objectOf(beds);
  for (job::PrintJob& job : jobs) job.Title = title;
  // Objects in label order: the pieces are in label order already.
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const std::size_t k = labelOf[p];
    const Placement& at = placements[p];
    // Moves the mesh's lowest corner, not its origin, to the placement, and its underside to z =
    // 0. With Min.x at -10 and a place at 5, the shift is 15.
    const scene::TMatrix4f place = Translation(at.X - bounds[k].Min.x, at.Y - bounds[k].Min.y,
                                               -static_cast<double>(bounds[k].Min.z));
    job::PrintJob& job = jobs[at.Bed];
    // The index stored is the one the object will get from emplace_back below, so nothing may be
    // added to Objects in between. Copies split over beds need an object on each: with two on bed
    // 0 and one on bed 1, bed 0 gets an object with one further transform and bed 1 an object of
    // its own.
    const auto [entry, isNew] = objectOf[at.Bed].try_emplace(k, job.Objects.size());
    if (!isNew) {
      job.Objects[entry->second].CopyTransforms.push_back(place);
      continue;
    }
    job::Object& object = job.Objects.emplace_back();
    object.Name = labels[k].Name;
    object.Metadata = labels[k].Metadata;
    object.BuildTransform = place;
    object.Parts.push_back(job::Part{"Braille plate", labels[k].Material, labels[k].Mesh});
  }
  return jobs;
}

namespace {

// `fileName` as its stem and its suffix (".3mf", or empty).
std::pair<std::string, std::string> StemAndSuffix(const std::string& fileName) {
  const std::size_t slash = fileName.find_last_of('/');
  const std::size_t dot = fileName.find_last_of('.');
  // The dot must come after the first character of the last path component. So "a.b/c" and
  // "out/.x" have no suffix, while "out/a.3mf" splits into "out/a" and ".3mf".
  const bool suffixed = dot != std::string::npos && dot > (slash == std::string::npos ? 0 : slash + 1);
  if (!suffixed) return {fileName, std::string()};
  return {fileName.substr(0, dot), fileName.substr(dot)};
}

}  // namespace

std::vector<std::string> BedFileNames(const std::string& fileName, std::size_t beds) {
  const auto [stem, suffix] = StemAndSuffix(fileName);
  std::vector<std::string> names;
  for (std::size_t k = 0; k < beds; ++k) {
    // "a.3mf" on 3 beds gives "a.3mf", "a-2.3mf" and "a-3.3mf".
    names.push_back(k == 0 ? fileName : stem + "-" + std::to_string(k + 1) + suffix);
  }
  return names;
}

std::vector<std::string> LeftBedFiles(const std::string& fileName, std::size_t beds) {
  namespace fs = std::filesystem;
  const auto [stem, suffix] = StemAndSuffix(fileName);
  const std::size_t slash = stem.find_last_of('/');
  const std::string start = (slash == std::string::npos ? stem : stem.substr(slash + 1)) + "-";
  // The slash stays in the folder's path, so that a file in the root directory gives "/" and not
  // an empty path.
  const fs::path folder = slash == std::string::npos ? fs::path(".") : fs::path(stem.substr(0, slash + 1));
  std::vector<std::size_t> found;
  std::error_code ec;
  // An error ends the search without an exception: a folder that cannot be opened gives an empty
  // list, and a failure midway keeps what was found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The length test leaves at least one character between start and suffix, which number.front()
    // below needs.
    if (name.size() <= start.size() + suffix.size() || !name.starts_with(start) || !name.ends_with(suffix)) continue;
    const std::string number = name.substr(start.size(), name.size() - start.size() - suffix.size());
    // The numbers BedFileNames writes: digits without a leading zero.
    if (number.size() > 9 || number.front() == '0' ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    // At most nine digits reach this point, so the value fits even a 32-bit unsigned long and
    // stoul cannot throw.
    const std::size_t bed = std::stoul(number);
    // The first bed's file has no number, so a name ending in "-1" is not one BedFileNames writes,
    // even when `beds` is 0.
    if (bed > beds && bed >= 2) found.push_back(bed);
  }
  // Directory order is unspecified. Sorting the numbers rather than the names puts bed 10 after
  // bed 9, and LeftBedFilesText relies on this order when it names only the first and last file.
  std::sort(found.begin(), found.end());
  std::vector<std::string> left;
  for (const std::size_t bed : found) left.push_back(stem + "-" + std::to_string(bed) + suffix);
  return left;
}

// `left` must not be empty, since its first and last entries are read. Three or more files are
// given as a count and a range, such as the 3 files "a-3.3mf" to "a-5.3mf"; the count is the
// number found, so it stays right when the range has gaps.
std::string LeftBedFilesText(const std::vector<std::string>& left) {
  const auto quoted = [](const std::string& name) { return "\"" + name + "\""; };
  if (left.size() == 1) {
    return "the file " + quoted(left.front()) +
           " of an earlier sheet of more beds is left as it was: it is not part of this sheet";
  }
  const std::string files = left.size() == 2 ? "the files " : "the " + std::to_string(left.size()) + " files ";
  return files + quoted(left.front()) + (left.size() == 2 ? " and " : " to ") + quoted(left.back()) +
         " of an earlier sheet of more beds are left as they were: they are not part of this sheet";
}

}  // namespace veltrane::sheet
