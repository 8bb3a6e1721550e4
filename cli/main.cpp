// SPDX-License-Identifier: GPL-3.0-or-later
// veltrane-cli: converts a text into the plate the window would save, without a window.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/batch_command.h"
#include "cli/braille_commands.h"
#include "cli/cli_options.h"
#include "cli/plate_output.h"
#include "plate/tiles_conversion.h"
#include "core/messages.h"
#include "core/plate_limits.h"
#include "files/errors.h"
#include "files/heap_tuning.h"
#include "files/pending_files.h"
#include "plate/part_library.h"
#include "scene/scene_object.h"
#include "plate/print_jobs.h"
#include "translate/errors.h"
#include "translate/translators.h"

namespace {

using veltrane::cli::CliOptions;

// A read of standard input that failed: closed (EBADF), a folder (EISDIR), an I/O error.
class EStandardInput : public std::runtime_error {
 public:
  explicit EStandardInput(int errorNumber)
      : std::runtime_error(std::string("Standard input cannot be read: ") + std::strerror(errorNumber)) {}
};

// Standard input without one trailing line break (LF or CR LF). Reading stops past the text
// limit (core::kMaxTextBytes and that line break), so an endless input ends in an error too. A
// read that fails is an error, never an empty text.
std::string ReadStandardInput() {
  namespace core = veltrane::core;
  constexpr std::size_t kMost = core::kMaxTextBytes + 2;
  std::string text;
  char chunk[65536];
  while (text.size() <= kMost) {
    const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw EStandardInput(errno);
    if (got == 0) break;
    text.append(chunk, static_cast<std::size_t>(got));
  }
  if (text.size() > kMost) {
    throw core::ETextTooLong("Text too long: more than the limit of " +
                             std::to_string(core::kMaxTextBytes) + " bytes");
  }
  if (!text.empty() && text.back() == '\n') {
    text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
  }
  return text;
}

int Run(const CliOptions& options) {
  namespace core = veltrane::core;
  namespace scene = veltrane::scene;
  namespace formats = veltrane::formats;
  namespace files = veltrane::files;
  namespace plate = veltrane::plate;

  // The table first: one that cannot be used ends the run before anything is read or written.
  std::unique_ptr<core::Translator> translator;
  try {
    translator = veltrane::translate::MakeTranslator(options.Table);
  } catch (const veltrane::translate::EBrailleTable& error) {
    std::cerr << core::PrintableText(core::WithFullStop(error.what())) << '\n';
    return 2;
  } catch (const std::exception& error) {
    std::cerr << core::PrintableText(core::WithFullStop(files::UserMessage(error))) << '\n';
    return 1;
  }
  if (options.Batch.List) return veltrane::cli::RunBatch(options, *translator);
  plate::PartLibrary parts =
      options.PartsFolder ? plate::PartLibrary(*options.PartsFolder) : plate::PartLibrary();

  scene::TGLScene glScene;
  scene::TGLMaterialLibrary materials;  // names only: nothing is drawn here
  plate::ConversionState state;
  state.ColLength = options.Cols;
  const plate::PlateScene plateScene{&glScene.Objects(), &materials, nullptr, &parts};

  const bool basic = options.Table == veltrane::translate::kBasicName;
  plate::TextOptions textOptions;
  textOptions.Translator = translator.get();
  textOptions.Wrap = options.WrapWords.value_or(!basic) ? core::WrapMode::Words
                                                        : core::WrapMode::Cells;
  textOptions.Undefined = options.DropUndefined ? core::UndefinedCharacters::LeaveOut
                                                : core::UndefinedCharacters::Refuse;

  // File names may hold control characters: shown escaped, never sent to the terminal.
  auto status = [&options](const std::string& line) {
    if (!options.Quiet) std::cerr << core::PrintableText(line) << '\n';
  };
  try {
    if (options.Model.Calibration) {
      veltrane::cli::WriteCalibrationCard(options, status);
      return 0;
    }
    const std::string text = options.ReadStdin ? ReadStandardInput() : options.Text;
    std::string statusLine;
    // The rows alone need no model, and so no part files.
    const bool rowsOnly = options.Braille && !options.Output;
    const bool whole = veltrane::cli::BuiltWhole(options.Model);
    const plate::TextNotes notes =
        rowsOnly || whole
            ? veltrane::cli::LayOutText(state, text, textOptions, statusLine)
            : plate::ConvertText(state, plateScene, text, textOptions, statusLine);
    // A model built whole is refused over the limit before its layout is reported.
    if (whole && !rowsOnly) core::CheckPlateCells(state.Cells.size());
    status(statusLine);
    // Warnings are not status lines: --quiet keeps them.
    for (const std::string& line : veltrane::cli::NoteWarnings(notes, basic, translator->Name())) {
      std::cerr << core::PrintableText(line) << '\n';
    }
    // A plate outside a rule of --check is still written, and ends with exit status 3.
    bool ruled = true;
    if (options.Model.Solid) {
      if (!rowsOnly) {
        const plate::PlateOptions solid = veltrane::cli::SolidPlateOptions(options.Model);
        ruled = veltrane::cli::WriteSolidPlate(options, state.Cells,
                                               plate::PlateMetadata(text, translator.get(), &solid.Size, options.Model.Size.value_or("ada")),
                                               translator.get(), status);
      }
    } else if (options.Model.Sign) {
      auto warn = [](const std::string& warning) {
        std::cerr << "veltrane-cli: warning: " << core::PrintableText(core::WithFullStop(warning)) << '\n';
      };
      if (!rowsOnly) ruled = veltrane::cli::WriteSign(options, state.Cells, text, translator.get(), status, warn);
    } else if (options.Output || !options.Braille) {
      veltrane::cli::WritePlateJob(
          options, plate::TilesPlateJob(state.FreeForms, plate::PlateMetadata(text, translator.get(), nullptr)),
          status);
    }
    if (options.Braille) {
      veltrane::cli::WriteBrailleRows(STDOUT_FILENO, state.Cells, options.BrailleBrf,
                                      options.PageRows.value_or(25));
    }
    if (!ruled) return 3;
  } catch (const core::EUndefinedCharacters& error) {
    std::cerr << core::PrintableText(core::WithFullStop(error.what())) << '\n'
              << "veltrane-cli: --undefined drop leaves them out.\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << core::PrintableText(core::WithFullStop(files::UserMessage(error))) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  veltrane::files::HandleSignalsOfSaves();
  veltrane::files::KeepFreedMemoryForReuse();
  // Run reports its own errors; this is the last edge, so that nothing ends in std::terminate
  // with a C++ type name.
  try {
    CliOptions options;
    if (const std::optional<int> exitCode = veltrane::cli::ParseCommandLine(argc, argv, options)) {
      return *exitCode;
    }
    if (options.ListTables) return veltrane::cli::ListTables();
    return Run(options);
  } catch (const std::exception& error) {
    namespace core = veltrane::core;
    std::cerr << core::PrintableText(core::WithFullStop(veltrane::files::UserMessage(error)))
              << '\n';
    return 1;
  }
}
