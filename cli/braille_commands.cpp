#include "cli/braille_commands.h"

#include <unistd.h>

#include <cerrno>

#include "core/braille_text.h"
#include "formats/errors.h"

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
  std::size_t written = 0;
  while (written < out.size()) {
    const ssize_t n = ::write(fd, out.data() + written, out.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw formats::EInOutError::FromErrno(errno);
    }
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace veltrane::cli
