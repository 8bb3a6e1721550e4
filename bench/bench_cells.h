// SPDX-License-Identifier: GPL-3.0-or-later
// The placed cells the model benchmarks build from: the first cells of ordinary text (a capital
// sign and four number signs among each 22), laid out in rows of 10 as the tiles are.
#pragma once

#include <cstddef>
#include <string>

#include "core/layout.h"
#include "core/translator.h"

namespace veltrane::bench {

inline core::PlacedCells CellsOf(std::size_t cells) {
  std::string text;
  while (text.size() < cells) text += "Hello world 2024 ";
  core::LayoutState layout;
  core::PlacedCells placed;
  core::LayOutLines(layout, core::BasicTranslator().Translate(text).Lines, core::WrapMode::Cells,
                    [&placed](const core::PlacedCell& cell) { placed.push_back(cell); });
  placed.resize(cells);
  return placed;
}

}  // namespace veltrane::bench
