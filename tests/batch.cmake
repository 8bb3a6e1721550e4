# SPDX-License-Identifier: GPL-3.0-or-later
# Batches and sheets below the CLI: braille ASCII against liblouis.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LOUIS_FOR_TESTS REQUIRED IMPORTED_TARGET liblouis)
veltrane_add_test(batch_test
  SOURCES brf_text_test.cpp
  LIBS veltrane_translate PkgConfig::LOUIS_FOR_TESTS)
