// veltrane-cli: converts a text into the ASCII STL plate the window would save, without a window.
#include <unistd.h>


#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>

#include "cli/cli_options.h"
#include "plate/conversion.h"
#include "core/messages.h"
#include "formats/errors.h"
#include "plate/part_loader.h"
#include "scene/scene_object.h"
#include "formats/stl_export.h"

namespace {

using veltrane::cli::CliOptions;

// Standard input without one trailing line break (LF or CR LF).
std::string ReadStandardInput() {
  std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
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
  namespace plate = veltrane::plate;

  const std::string text = options.ReadStdin ? ReadStandardInput() : options.Text;
  const plate::PartLocator parts =
      options.PartsFolder ? plate::PartLocator(*options.PartsFolder) : plate::PartLocator();

  scene::TGLScene glScene;
  scene::TGLMaterialLibrary materials;  // names only: nothing is drawn here
  plate::ConversionState state;
  state.ColLength = options.Cols;
  const plate::PlateScene plateScene{&glScene.Objects(), &materials, nullptr, &parts};

  auto status = [&options](const std::string& line) {
    if (!options.Quiet) std::cerr << line << '\n';
  };
  try {
    std::string statusLine;
    plate::ConvertText(state, plateScene, text, statusLine);
    status(statusLine);
    if (options.Output) {
      formats::WriteAsciiStl(*options.Output, state.FreeForms);
      std::error_code ec;
      const auto shown = std::filesystem::absolute(*options.Output, ec);
      status(core::SavedStatus(ec ? *options.Output : shown.string()));
    } else {
      formats::WriteAsciiStlTo(STDOUT_FILENO, state.FreeForms);
    }
  } catch (const std::exception& error) {
    std::cerr << core::WithFullStop(error.what()) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CliOptions options;
  const int parsed = veltrane::cli::ParseCommandLine(argc, argv, options);
  if (parsed >= 0) return parsed;
  return Run(options);
}
