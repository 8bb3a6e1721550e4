# SPDX-License-Identifier: GPL-3.0-or-later
# benchmarks of the solid plate
veltrane_add_bench(bench_solid SOURCES bench_solid.cpp LIBS veltrane_plate)
# the sign and the calibration card beside the solid plate of the same braille
veltrane_add_bench(bench_sign SOURCES bench_sign.cpp LIBS veltrane_plate veltrane_translate)
# 500 door labels made into a sheet: checks, plates on 2 threads and on all, beds
veltrane_add_bench(bench_batch SOURCES bench_batch.cpp LIBS veltrane_sheet veltrane_translate)
