# SPDX-License-Identifier: GPL-3.0-or-later
veltrane_add_bench(bench_conversion SOURCES bench_conversion.cpp LIBS veltrane_plate)
veltrane_add_bench(bench_translation SOURCES bench_translation.cpp
  LIBS veltrane_plate veltrane_translate)
