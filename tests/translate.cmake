# SPDX-License-Identifier: GPL-3.0-or-later
# liblouis translation: tables of braille cases, errors, the table list.
veltrane_add_test(translate_test SOURCES translate_test.cpp
  LIBS veltrane_translate veltrane_plate)
