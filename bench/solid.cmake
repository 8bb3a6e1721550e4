# SPDX-License-Identifier: GPL-3.0-or-later
# benchmarks of the solid plate
veltrane_add_bench(bench_solid SOURCES bench_solid.cpp LIBS veltrane_plate)
