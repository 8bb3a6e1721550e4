# tests of this area
veltrane_add_test(number_text_test SOURCES number_text_test.cpp LIBS veltrane_formats)
veltrane_add_test(stl_export_test SOURCES stl_export_test.cpp LIBS veltrane_plate)
