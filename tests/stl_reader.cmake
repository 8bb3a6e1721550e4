# SPDX-License-Identifier: GPL-3.0-or-later
veltrane_add_test(stl_reader_test SOURCES stl_reader_test.cpp LIBS veltrane_plate)
