veltrane_add_test(core_test
  SOURCES braille_cell_test.cpp conversion_test.cpp
  LIBS veltrane_core veltrane_mesh)
