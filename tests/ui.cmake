# SPDX-License-Identifier: GPL-3.0-or-later
# Window and GL tests: they need a display (Xvfb in CI).
include(ui_preview.cmake)
include(ui_window.cmake)
include(translations.cmake)
