// veltrane-cli: converts a text into the ASCII STL plate the window would save, without a window.
#include <unistd.h>


#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>

#include "cli/cli_options.h"
#include "core/conversion.h"
#include "core/messages.h"
#include "mesh/errors.h"
#include "mesh/part_loader.h"
#include "mesh/scene_object.h"
#include "mesh/stl_export.h"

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
  namespace mesh = veltrane::mesh;

  const std::string text = options.ReadStdin ? ReadStandardInput() : options.Text;
  const mesh::PartLocator parts =
      options.PartsFolder ? mesh::PartLocator(*options.PartsFolder) : mesh::PartLocator();

  mesh::TGLScene scene;
  mesh::TGLMaterialLibrary materials;  // names only: nothing is drawn here
  core::ConversionState state;
  state.ColLength = options.Cols;
  const core::PlateScene plate{&scene.Objects(), &materials, nullptr, &parts};

  auto status = [&options](const std::string& line) {
    if (!options.Quiet) std::cerr << line << '\n';
  };
  try {
    std::string statusLine;
    core::ConvertText(state, plate, text, statusLine);
    status(statusLine);
    if (options.Output) {
      mesh::WriteAsciiStl(*options.Output, state.FreeForms);
      std::error_code ec;
      const auto shown = std::filesystem::absolute(*options.Output, ec);
      status(core::SavedStatus(ec ? *options.Output : shown.string()));
    } else {
      mesh::WriteAsciiStlTo(STDOUT_FILENO, state.FreeForms);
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
