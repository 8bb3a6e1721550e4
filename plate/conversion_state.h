// SPDX-License-Identifier: GPL-3.0-or-later
// What every Convert action shares, tiles or solid: the conversion's state and how a text
// becomes cells.
#pragma once

#include <cstddef>
#include <functional>

#include "core/cancellation.h"
#include "core/layout.h"
#include "core/placed_cells.h"
#include "core/translator.h"
#include "plate/cell_assembly.h"

namespace veltrane::plate {

// The conversion's state for the life of the window: the layout and the plate's part instances.
struct ConversionState : core::LayoutState {
  FreeFormList FreeForms;
  core::PlacedCells Cells;  // the cells of the last conversion, in order
};

// How a text becomes cells. Nothing here is owned.
struct TextOptions {
  const core::Translator* Translator = nullptr;  // null: the built-in table
  core::WrapMode Wrap = core::WrapMode::Cells;
  // Told after each cell is built: the cells built so far and the cells the plate will hold.
  // Empty: not told. An exception it throws stops the conversion there, as a part file error
  // does.
  std::function<void(std::size_t built, std::size_t total)> Progress = {};
  // A table mode's characters that its table does not define: refused (the conversion stops
  // with core::EUndefinedCharacters, nothing changed) or left out.
  core::UndefinedCharacters Undefined = core::UndefinedCharacters::Refuse;
  // Runs the translation, layout and building of a model built whole (the part that touches no
  // scene), for instance on another thread while the window waits; it must call the function
  // it is handed once, with the flag that stops the build early (core::ECancelled passes out),
  // and may throw instead of returning, which stops the conversion with nothing changed.
  // Empty: run on the calling thread, to the end.
  using Build = std::function<void(const core::CancelFlag& cancel)>;
  std::function<void(const Build& build)> RunBuild = {};
};

}  // namespace veltrane::plate
