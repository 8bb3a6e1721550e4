// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <memory>

#include "batch/file_names.h"
#include "batch/label_check.h"
#include "batch/label_list.h"
#include "cli/braille_commands.h"
#include "cli/progress_reporter.h"
#include "core/braille_text.h"
#include "core/messages.h"
#include "files/errors.h"
#include "files/file_descriptor.h"
#include "formats/file_writers.h"
#include "plate/part_library.h"
#include "plate/sign_plate.h"
#include "plate/plate_writers.h"
#include "plate/print_jobs.h"
#include "plate/solid_plate.h"
#include "plate/tiles_conversion.h"
#include "scene/scene_object.h"
#include "sheet/label_plates.h"
#include "sheet/parallel_for.h"
#include "sheet/sheet_jobs.h"
#include "sheet/sheet_conversion.h"

namespace veltrane::cli {
namespace {

// Saves at once: no more than the guards of pending files (files/pending_files.h).
constexpr unsigned kMostSavers = 8;

// The bytes of the list file, or of standard input for "-", no more than a batch may hold.
std::string ReadList(const std::string& name) {
  files::FileDescriptor fd(name == "-" ? ::dup(STDIN_FILENO)
                                       : ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) {
    if (errno == ENOENT) throw files::EFileNotFound(name);
    throw files::EFOpenError(name, errno);
  }
  struct stat info {};
  if (name != "-") {
    if (::fstat(fd.Get(), &info) != 0) throw files::EFOpenError(name, errno);
    if (S_ISDIR(info.st_mode)) throw files::EFOpenError(name, EISDIR);
    if (!S_ISREG(info.st_mode)) {
      throw batch::EBatchFile("The batch file \"" + name + "\" is not a regular file");
    }
  }
  std::string bytes;
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN && name == "-") {
      // Standard input left non-blocking by whoever started us: wait for it.
      ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
      continue;
    }
    if (n < 0) throw files::EFOpenError(name, errno);
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
    // One byte past the limit is enough for the list to refuse it.
    if (bytes.size() > batch::kMaxBatchBytes) break;
  }
  return bytes;
}

// A row that cannot be made, with its label when it has one to name.
struct BadRow {
  std::size_t Line = 0;
  std::string Reason;
  const batch::Label* Label = nullptr;
};

struct GoodLabel {
  const batch::Label* Label = nullptr;
  batch::LaidOutLabel Laid;
};

class BatchRun {
 public:
  BatchRun(const CliOptions& options, const core::Translator& translator)
      : m_options(options),
        m_translator(translator),
        m_listName(*options.Batch.List == "-" ? "<stdin>" : *options.Batch.List),
        m_progressStyle(ProgressReporter::StyleFor(STDERR_FILENO, options.Quiet)),
        m_start(ProgressReporter::Clock::now()) {}

  int Run() {
    const batch::LabelList list =
        batch::ReadLabelList(ReadList(*m_options.Batch.List),
                             batch::ListFormatOfName(*m_options.Batch.List));
    for (const std::string& warning : list.Warnings) Warn(m_listName + ": " + warning);
    std::vector<BadRow> bad;
    for (const batch::RowError& error : list.Errors) bad.push_back({error.Line, error.Reason});
    std::vector<GoodLabel> good = LayOut(list, bad);
    std::vector<scene::IndexedMesh> meshes;
    if (BuiltWhole() && (m_options.Batch.OutputDir || m_options.Output)) {
      meshes = m_options.Model.Sign ? BuildSigns(good, bad) : BuildSolids(good);
      // A sheet cannot hold a plate larger than its bed: that label is a bad row.
      if (m_options.Output) {
        MoveLargerThanBed(good, meshes, bad);
      } else {
        WarnLargerThanBed(good, meshes);
      }
    }
    if (!ReportBadRows(list, bad, good)) return 1;

    // Every target is known to be writable in name before the first is written.
    const std::vector<std::string> folderPaths =
        m_options.Batch.OutputDir ? PlanFolder(good) : std::vector<std::string>();
    if (m_options.Braille) PrintRows(good);
    if (m_options.Output) SaveSheet(good, meshes);
    if (m_options.Batch.OutputDir) SaveEach(good, meshes, folderPaths);
    return 0;
  }

 private:
  void Status(const std::string& line) const {
    if (!m_options.Quiet) std::cerr << core::PrintableText(line) << '\n';
  }
  void Warn(const std::string& line) const {
    std::cerr << "veltrane-cli: warning: " << core::PrintableText(line) << '\n';
  }
  std::unique_ptr<ProgressReporter> Progress(const char* unit) const {
    return std::make_unique<ProgressReporter>(
        STDERR_FILENO, ProgressReporter::Settings{m_progressStyle, std::chrono::milliseconds(1000), m_start},
        unit);
  }

  std::vector<GoodLabel> LayOut(const batch::LabelList& list, std::vector<BadRow>& bad) const {
    // As for one label: word wrap by default with a liblouis table.
    const bool words = m_options.WrapWords.value_or(m_translator.RefusesUndefined());
    const batch::LabelLayout layout{
        &m_translator, words ? core::WrapMode::Words : core::WrapMode::Cells, m_options.Cols,
        m_options.DropUndefined ? core::UndefinedCharacters::LeaveOut
                                : core::UndefinedCharacters::Refuse};
    std::vector<GoodLabel> good;
    for (const batch::Label& label : list.Labels) {
      GoodLabel entry{&label, {}};
      if (std::optional<std::string> reason = batch::LayOutLabel(label, layout, entry.Laid)) {
        bad.push_back({label.Line, std::move(*reason), &label});
      } else {
        // --undefined drop: what was left out is said, row by row.
        if (!entry.Laid.Dropped.empty()) {
          Warn(RowText(label.Line, "left out, " + entry.Laid.Dropped, &label));
        }
        good.push_back(std::move(entry));
      }
    }
    return good;
  }

  bool BuiltWhole() const { return m_options.Model.Solid || m_options.Model.Sign; }

  // The labels' signs, one after the other with one font: each label's letters are its
  // print_text, else its text. The run's values and its font are checked once, first, and end
  // the run; a sign that cannot be made of its label (a character the font has not, a plate
  // too large) moves the label to the bad rows.
  std::vector<scene::IndexedMesh> BuildSigns(std::vector<GoodLabel>& good, std::vector<BadRow>& bad) const {
    const plate::PlateOptions plateOptions = SolidPlateOptions(m_options.Model);
    plate::SignOptions signOptions = SignModelOptions(m_options.Model);
    plate::CheckPlateOptions(plateOptions);
    for (const std::string& warning : plate::CheckSignOptions(signOptions)) Warn(warning);
    const shapes::Font font = plate::OpenSignFont(signOptions.FontFile);
    plate::CheckSignFont(font, signOptions, plateOptions.ChordTolerance);
    const std::unique_ptr<ProgressReporter> progress = Progress("labels built");
    std::vector<scene::IndexedMesh> meshes;
    std::vector<GoodLabel> made;
    for (std::size_t k = 0; k < good.size(); ++k) {
      const batch::Label& label = *good[k].Label;
      signOptions.PrintText = label.PrintText;
      try {
        meshes.push_back(plate::BuildSign(good[k].Laid.Cells, label.Text, plateOptions, signOptions, font).Mesh);
        made.push_back(std::move(good[k]));
      } catch (const std::exception& error) {
        bad.push_back({label.Line, files::UserMessage(error), &label});
      }
      progress->Update(k + 1, good.size());
    }
    good = std::move(made);
    return meshes;
  }

  std::vector<scene::IndexedMesh> BuildSolids(const std::vector<GoodLabel>& good) const {
    std::vector<const core::PlacedCells*> cells;
    for (const GoodLabel& entry : good) cells.push_back(&entry.Laid.Cells);
    const std::unique_ptr<ProgressReporter> progress = Progress("labels built");
    try {
      return sheet::BuildSolidPlates(cells, SolidPlateOptions(m_options.Model), 0,
                                     [&](std::size_t built) { progress->Update(built, cells.size()); });
    } catch (const sheet::ELabelPlate& failed) {
      // A value the plate cannot have is the run's, not the row's: the first label it fails
      // for names it, and the run ends.
      const batch::Label& label = *good[failed.Index()].Label;
      try {
        std::rethrow_exception(failed.Cause());
      } catch (const std::exception& error) {
        throw files::Error(RowText(label.Line, files::UserMessage(error), &label));
      }
    }
  }

  sheet::Footprint Bed() const { return m_options.Batch.Bed.value_or(sheet::kDefaultBed); }

  // The labels whose plates the bed cannot hold, moved to the bad rows.
  void MoveLargerThanBed(std::vector<GoodLabel>& good, std::vector<scene::IndexedMesh>& meshes,
                         std::vector<BadRow>& bad) const {
    std::vector<GoodLabel> fitting;
    std::vector<scene::IndexedMesh> fittingMeshes;
    for (std::size_t k = 0; k < good.size(); ++k) {
      const sheet::Footprint size = sheet::FootprintOf(meshes[k]);
      if (sheet::FitsOnBed(size, Bed())) {
        fitting.push_back(std::move(good[k]));
        fittingMeshes.push_back(std::move(meshes[k]));
      } else {
        bad.push_back({good[k].Label->Line, sheet::LargerThanBedText(size, Bed()), good[k].Label});
      }
    }
    good = std::move(fitting);
    meshes = std::move(fittingMeshes);
  }

  // The sheet: every copy of every label placed on beds, one 3MF file a bed (the output's name,
  // then "-2", "-3", ... before its suffix), written side by side.
  void SaveSheet(const std::vector<GoodLabel>& good, const std::vector<scene::IndexedMesh>& meshes) const {
    const plate::BrailleSize size = SolidPlateOptions(m_options.Model).Size;
    std::vector<sheet::SheetLabel> labels;
    std::size_t plates = 0;
    for (std::size_t k = 0; k < good.size(); ++k) {
      const batch::Label& label = *good[k].Label;
      const job::PrintJob single = LabelJob(label, meshes[k], size);
      sheet::SheetLabel entry;
      entry.Mesh = single.Objects.front().Parts.front().Mesh;
      entry.Material = single.Objects.front().Parts.front().Material;
      entry.Metadata = single.Objects.front().Metadata;
      entry.Metadata.BrailleRows = core::UnicodeBrailleRows(good[k].Laid.Cells);
      entry.Name = label.Name.empty() ? entry.Metadata.Title : label.Name;
      entry.Copies = label.Copies;
      plates += static_cast<std::size_t>(label.Copies);
      labels.push_back(std::move(entry));
    }
    std::error_code ec;
    const std::filesystem::path shown = std::filesystem::absolute(*m_options.Output, ec);
    const std::string output = ec ? *m_options.Output : shown.string();
    const std::vector<job::PrintJob> beds =
        sheet::SheetJobs(labels, Bed(), m_options.Batch.Spacing.value_or(kDefaultSpacing),
                         std::filesystem::path(output).stem().string());
    const std::vector<std::string> names = sheet::BedFileNames(output, beds.size());
    const formats::FileWriter& writer = *formats::FindFileWriter("3mf");
    const std::unique_ptr<ProgressReporter> progress = Progress("beds saved");
    std::atomic<std::size_t> saved{0};
    sheet::ParallelFor(beds.size(), std::min(sheet::UsableThreads(), kMostSavers), [&](std::size_t b) {
      writer.Write(names[b], beds[b]);
      progress->Update(++saved, beds.size());
    });
    progress->Finish();
    for (const std::string& name : names) Status(core::SavedStatus(name));
    Status(sheet::SheetStatus(labels.size(), plates, beds.size()));
    // Nothing is removed that this run did not write; what looks like part of it is said.
    const std::vector<std::string> left = sheet::LeftBedFiles(output, beds.size());
    if (!left.empty()) Warn(sheet::LeftBedFilesText(left));
  }

  // A plate larger than the bed (--bed, else the default bed) is warned of.
  void WarnLargerThanBed(const std::vector<GoodLabel>& good,
                         const std::vector<scene::IndexedMesh>& meshes) const {
    const sheet::Footprint bed = m_options.Batch.Bed.value_or(sheet::kDefaultBed);
    for (std::size_t k = 0; k < good.size(); ++k) {
      const sheet::Footprint size = sheet::FootprintOf(meshes[k]);
      if (!sheet::FitsOnBed(size, bed)) {
        Warn(RowText(good[k].Label->Line, sheet::LargerThanBedText(size, bed), good[k].Label));
      }
    }
  }

  std::string RowText(std::size_t line, const std::string& reason, const batch::Label* label) const {
    std::string text = m_listName + ":" + std::to_string(line) + ": ";
    if (label && (!label->Name.empty() || reason != "the text is empty")) {
      text += batch::LabelTitle(*label) + ": ";
    }
    return text + reason;
  }

  // Lists the bad rows. False when the run stops there.
  bool ReportBadRows(const batch::LabelList& list, std::vector<BadRow>& bad,
                     const std::vector<GoodLabel>& good) const {
    const std::size_t rows = list.Labels.size() + list.Errors.size();
    if (bad.empty()) return true;
    std::stable_sort(bad.begin(), bad.end(),
                     [](const BadRow& a, const BadRow& b) { return a.Line < b.Line; });
    for (const BadRow& row : bad) std::cerr << core::PrintableText(RowText(row.Line, row.Reason, row.Label)) << '\n';
    const std::string counts = std::to_string(bad.size()) + " of " + std::to_string(rows) +
                               (rows == 1 ? " row" : " rows");
    if (!m_options.Batch.SkipBad) {
      std::cerr << counts << " cannot be made; nothing was written (--skip-bad makes the others).\n";
      return false;
    }
    if (good.empty()) {
      std::cerr << counts << " cannot be made; no label is left to make.\n";
      return false;
    }
    Warn(counts + " skipped");
    return true;
  }

  void PrintRows(const std::vector<GoodLabel>& good) const {
    std::string out;
    for (std::size_t k = 0; k < good.size(); ++k) {
      const core::PlacedCells& cells = good[k].Laid.Cells;
      if (m_options.BrailleBrf) {
        // Each label on a page of its own.
        if (k > 0) out += '\f';
        out += core::BrfText(cells, m_options.PageRows.value_or(25));
      } else {
        if (k > 0) out += '\n';
        for (const std::string& row : core::UnicodeBrailleRows(cells)) out += row + '\n';
      }
    }
    files::WriteAll(STDOUT_FILENO, out.data(), out.size());
  }

  // The writer of every file in the folder: --format, else the model's for a name of no suffix.
  const formats::FileWriter& FolderWriter() const {
    return m_options.Model.Format ? *formats::FindFileWriter(*m_options.Model.Format)
                                  : *plate::WritersFor(BuiltWhole()).Unsuffixed;
  }

  // A label's file as veltrane-cli would write the label alone: named by its letters' text for
  // a sign that has one, else by its text.
  job::PrintJob LabelJob(const batch::Label& label, const scene::IndexedMesh& mesh, const plate::BrailleSize& size) const {
    job::ObjectMetadata metadata = plate::PlateMetadata(label.Text, &m_translator, &size, m_options.Model.Size.value_or("ada"));
    auto shared = std::make_shared<const scene::IndexedMesh>(mesh);
    if (!m_options.Model.Sign) return plate::SolidPlateJob(std::move(shared), metadata);
    if (!label.PrintText.empty()) metadata.Title = plate::PlateName(label.PrintText);
    return plate::OnePartJob(std::move(shared), metadata, "Sign", plate::kPlateMaterial);
  }

  // The paths of the labels' files in the folder, which is made when it is not there (its
  // parent must be): each named after its label, and none of them there already unless
  // --force.
  std::vector<std::string> PlanFolder(const std::vector<GoodLabel>& good) const {
    namespace fs = std::filesystem;
    const fs::path folder = *m_options.Batch.OutputDir;
    std::vector<std::string> stems;
    for (const GoodLabel& entry : good) {
      const batch::Label& label = *entry.Label;
      stems.push_back(batch::FileStem(label.Name.empty() ? label.Text : label.Name));
    }
    const std::vector<std::string> names =
        batch::UniqueFileNames(stems, "." + FolderWriter().Suffix);
    std::error_code ec;
    if (!fs::is_directory(folder, ec) && !fs::create_directory(folder, ec)) {
      throw files::Error("Cannot make the folder \"" + folder.string() + "\": " +
                         (ec ? ec.message() : std::string("a file has that name")));
    }
    if (!m_options.Batch.Force) {
      std::vector<std::string> there;
      for (const std::string& name : names) {
        if (fs::exists(fs::symlink_status(folder / name, ec))) there.push_back(name);
      }
      if (!there.empty()) {
        std::string message = "Nothing was written: " + std::to_string(there.size()) +
                              (there.size() == 1 ? " file is" : " files are") + " in \"" +
                              folder.string() + "\" already (\"" + there.front() + "\"";
        if (there.size() > 1) message += ", ...";
        throw files::Error(message + "); --force replaces them");
      }
    }
    std::vector<std::string> paths;
    for (const std::string& name : names) {
      const fs::path path = fs::absolute(folder / name, ec);
      paths.push_back(ec ? (folder / name).string() : path.string());
    }
    return paths;
  }

  void SaveEach(const std::vector<GoodLabel>& good, const std::vector<scene::IndexedMesh>& meshes,
                const std::vector<std::string>& paths) const {
    const formats::FileWriter& writer = FolderWriter();
    const plate::BrailleSize size = SolidPlateOptions(m_options.Model).Size;
    const std::unique_ptr<ProgressReporter> progress = Progress("files saved");
    std::atomic<std::size_t> saved{0};
    if (BuiltWhole()) {
      sheet::ParallelFor(good.size(), std::min(sheet::UsableThreads(), kMostSavers), [&](std::size_t k) {
        writer.Write(paths[k], LabelJob(*good[k].Label, meshes[k], size));
        progress->Update(++saved, good.size());
      });
    } else {
      SaveTiles(good, paths, writer, *progress);
    }
    progress->Finish();
    for (const std::string& path : paths) Status(core::SavedStatus(path));
    Status(std::to_string(good.size()) + (good.size() == 1 ? " label" : " labels") + " saved in " +
           *m_options.Batch.OutputDir + ".");
  }

  // The tiles model, label by label: its part instances in a scene of its own.
  void SaveTiles(const std::vector<GoodLabel>& good, const std::vector<std::string>& paths,
                 const formats::FileWriter& writer, ProgressReporter& progress) const {
    plate::PartLibrary parts = m_options.PartsFolder ? plate::PartLibrary(*m_options.PartsFolder)
                                                     : plate::PartLibrary();
    for (std::size_t k = 0; k < good.size(); ++k) {
      scene::TGLScene glScene;
      scene::TGLMaterialLibrary materials;
      plate::FreeFormList freeForms;
      plate::BuildCells(freeForms, {&glScene.Objects(), &materials, nullptr, &parts},
                        good[k].Laid.Cells);
      writer.Write(paths[k],
                   plate::TilesPlateJob(freeForms, plate::PlateMetadata(good[k].Label->Text, &m_translator, nullptr)));
      progress.Update(k + 1, good.size());
    }
  }

  const CliOptions& m_options;
  const core::Translator& m_translator;
  std::string m_listName;
  ProgressReporter::Style m_progressStyle;
  ProgressReporter::Clock::time_point m_start;
};

}  // namespace

int RunBatch(const CliOptions& options, const core::Translator& translator) {
  try {
    return BatchRun(options, translator).Run();
  } catch (const std::exception& error) {
    std::cerr << core::PrintableText(core::WithFullStop(files::UserMessage(error))) << '\n';
    return 1;
  }
}

}  // namespace veltrane::cli
