# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the layers below the window: none of them needs a display.
veltrane_add_test(core_test SOURCES braille_cell_test.cpp braille_text_test.cpp layout_test.cpp
  unicode_text_test.cpp
  LIBS veltrane_core)
veltrane_add_test(scene_test SOURCES scene_test.cpp silhouette_edges_test.cpp buried_triangles_test.cpp
  hidden_edges_test.cpp box_silhouettes_test.cpp
  LIBS veltrane_scene veltrane_outline)
veltrane_add_test(job_test SOURCES job_test.cpp LIBS veltrane_job)
veltrane_add_test(plate_test
  SOURCES conversion_test.cpp part_library_test.cpp part_files_test.cpp solid_plate_test.cpp
  plate_jobs_test.cpp
  plate_fit_test.cpp
  LIBS veltrane_plate)
# The printing guide and the README's sizes against the program's figures.
veltrane_add_test(printing_guide_test SOURCES printing_guide_test.cpp LIBS veltrane_plate veltrane_sheet)
