# SPDX-License-Identifier: GPL-3.0-or-later
# liblouis translation: tables of braille cases, errors, the table list, rows divided where the
# braille code allows. Expected braille comes from liblouis itself, asked by the tests.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TEST_LIBLOUIS REQUIRED IMPORTED_TARGET liblouis)
veltrane_add_test(translate_test SOURCES translate_test.cpp row_division_test.cpp back_translation_test.cpp
  LIBS veltrane_translate veltrane_plate PkgConfig::TEST_LIBLOUIS)
# Table files from outside: the checks before liblouis reads them.
veltrane_add_test(table_files_test SOURCES table_files_test.cpp LIBS veltrane_translate)
target_compile_definitions(table_files_test PRIVATE
  VELTRANE_LOUIS_TABLES_DIR="${VELTRANE_LOUIS_TABLES_DIR}")
