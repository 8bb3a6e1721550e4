# SPDX-License-Identifier: GPL-3.0-or-later
# Batches and sheets below the CLI: the list reader, the label checks and file names, the bed
# packer, braille ASCII against liblouis, the CLI's progress.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LOUIS_FOR_TESTS REQUIRED IMPORTED_TARGET liblouis)
veltrane_add_test(batch_test
  SOURCES csv_reader_test.cpp label_check_test.cpp bed_packing_test.cpp brf_text_test.cpp
    label_plates_test.cpp sheet_jobs_test.cpp
    progress_reporter_test.cpp
  LIBS veltrane_batch veltrane_sheet veltrane_translate veltrane_cli PkgConfig::LOUIS_FOR_TESTS)
