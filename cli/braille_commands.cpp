#include "cli/braille_commands.h"

#include "core/braille_text.h"
#include "formats/file_descriptor.h"

namespace veltrane::cli {

std::u32string LayOutText(plate::ConversionState& state, std::string_view text,
                          const plate::TextOptions& options, std::string& statusLine) {
  const core::BasicTranslator basic;
  const core::Translator& translator = options.Translator ? *options.Translator : basic;
  core::Translation translation = translator.Translate(text);
  state.Cells.clear();
  core::LayOutLines(state, translation.Lines, options.Wrap,
                    [&state](const core::PlacedCell& cell) { state.Cells.push_back(cell); });
  statusLine = core::ConvertedStatus(state.WidestRow, core::PlateRows(state));
  return std::move(translation.Undefined);
}

void WriteBrailleRows(int fd, const core::PlacedCells& cells) {
  std::string out;
  for (const std::string& row : core::UnicodeBrailleRows(cells)) out += row + '\n';
  formats::WriteAll(fd, out.data(), out.size());
}

}  // namespace veltrane::cli
