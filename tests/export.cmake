# SPDX-License-Identifier: GPL-3.0-or-later
# tests of this area
veltrane_add_test(number_text_test SOURCES number_text_test.cpp LIBS veltrane_formats)
find_package(ZLIB REQUIRED)
veltrane_add_test(deflate_pieces_test SOURCES deflate_pieces_test.cpp LIBS veltrane_formats ZLIB::ZLIB)
veltrane_add_test(stl_export_test SOURCES stl_export_test.cpp LIBS veltrane_plate)

# The solid plate's writers, read back with libzip and, where it is installed (a test-only
# dependency), lib3mf.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_library(LIB3MF_LIBRARY NAMES 3MF lib3MF)
find_path(LIB3MF_INCLUDE_DIR Model/COM/NMR_DLLInterfaces.h PATH_SUFFIXES lib3mf)
veltrane_add_test(solid_export_test SOURCES solid_export_test.cpp
  LIBS veltrane_plate PkgConfig::LIBZIP)
veltrane_add_test(print_job_file_test SOURCES print_job_file_test.cpp
  LIBS veltrane_formats PkgConfig::LIBZIP)
if(LIB3MF_LIBRARY AND LIB3MF_INCLUDE_DIR)
  foreach(test solid_export_test print_job_file_test)
    target_link_libraries(${test} PRIVATE ${LIB3MF_LIBRARY})
    target_include_directories(${test} SYSTEM PRIVATE ${LIB3MF_INCLUDE_DIR})
    target_compile_definitions(${test} PRIVATE VELTRANE_HAVE_LIB3MF)
  endforeach()
else()
  message(STATUS "lib3mf not found: the 3MF read-back test is skipped")
endif()
