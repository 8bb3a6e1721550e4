# SPDX-License-Identifier: GPL-3.0-or-later
# The outline analysis of a mesh shown whole (a sign): its edges found and matched.
veltrane_add_bench(bench_outline SOURCES bench_outline.cpp LIBS veltrane_outline veltrane_plate)
