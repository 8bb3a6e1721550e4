# SPDX-License-Identifier: GPL-3.0-or-later
# preview tests
# The camera's geometry and the scene's stored settings: plain objects, no display needed.
veltrane_add_test(camera_test SOURCES camera_test.cpp preview_scene_test.cpp vertex_data_test.cpp
  detail_levels_test.cpp united_boxes_test.cpp
  heap_tuning_test.cpp
  LIBS veltrane_ui)
# The view for real: widgets, mouse events and pixels read back from the GL framebuffer.
veltrane_add_test(preview_test SOURCES preview_test.cpp preview_mouse_test.cpp
  preview_outline_test.cpp preview_cull_test.cpp preview_detail_test.cpp preview_support.h
  LIBS veltrane_ui Qt6::Test)
