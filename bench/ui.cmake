# SPDX-License-Identifier: GPL-3.0-or-later
# benchmarks of this area
# Frame time of the 3D view at 800 x 480 (needs a display: Xvfb).
veltrane_add_bench(bench_frame SOURCES bench_frame.cpp LIBS veltrane_ui)
# Click on Convert to the first frame of the new plate, in the real window (needs a display).
# The window driven from outside too: X events by XTest, frames on screen seen by Damage.
pkg_check_modules(XDRIVE REQUIRED IMPORTED_TARGET x11 xtst xdamage)
veltrane_add_bench(bench_click SOURCES bench_click.cpp outside_events.cpp
  LIBS veltrane_ui Qt6::Test PkgConfig::XDRIVE)
