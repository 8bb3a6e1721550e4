# SPDX-License-Identifier: GPL-3.0-or-later
veltrane_add_bench(bench_stl_reader SOURCES bench_stl_reader.cpp LIBS veltrane_formats)
