// SPDX-License-Identifier: GPL-3.0-or-later
// The sign's letters as the window keeps them between runs (QSettings "Quorvel"/"Veltrane",
// group "Sign"): the print text, the letters' height and depth, the font file and the alignment.
#pragma once

#include <QStringList>

#include "plate/sign_options.h"

namespace veltrane::ui {

// The kept sign options, the defaults where none are kept. A kept value the sign refuses (an
// old or edited settings file: not a number, outside its rule) is reset to its default in the
// settings, and each reset is described in `resets`, one sentence each.
plate::SignOptions LoadSignOptions(QStringList* resets);

// Keeps `options` (the print text, letter height and depth, font file and alignment).
void StoreSignOptions(const plate::SignOptions& options);

// The letters' options in effect beyond the defaults that the sign's own status does not name,
// for the status line, so that yesterday's print text is no surprise: "Letters: print text
// "ROOM 101 / LAB", 1.2 mm deep, font DejaVuSans.ttf, centred."; empty when there are none.
QString SignChoicesText(const plate::SignOptions& options);

}  // namespace veltrane::ui
