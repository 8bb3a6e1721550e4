# SPDX-License-Identifier: GPL-3.0-or-later
# liblouis translation: tables of braille cases, errors, the table list.
veltrane_add_test(translate_test SOURCES translate_test.cpp
  LIBS veltrane_translate veltrane_plate)
# Table files from outside: the checks before liblouis reads them.
veltrane_add_test(table_files_test SOURCES table_files_test.cpp LIBS veltrane_translate)
target_compile_definitions(table_files_test PRIVATE
  VELTRANE_LOUIS_TABLES_DIR="${VELTRANE_LOUIS_TABLES_DIR}")
