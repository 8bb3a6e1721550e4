# SPDX-License-Identifier: GPL-3.0-or-later
# benchmarks of this area
veltrane_add_bench(bench_number_text SOURCES bench_number_text.cpp LIBS veltrane_plate)
veltrane_add_bench(bench_export SOURCES bench_export.cpp LIBS veltrane_plate)
