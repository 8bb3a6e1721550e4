# SPDX-License-Identifier: GPL-3.0-or-later
# The solid plate: its construction, its writers, the CLI that makes it, and admesh's and
# PrusaSlicer's verdicts.
veltrane_add_test(cli_solid_test SOURCES cli_solid_test.cpp LIBS veltrane_plate PkgConfig::LIBZIP)
target_compile_definitions(cli_solid_test PRIVATE VELTRANE_CLI="$<TARGET_FILE:veltrane-cli>")
add_dependencies(cli_solid_test veltrane-cli)

add_test(NAME solid_plate_admesh
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/solid/admesh_check.sh $<TARGET_FILE:veltrane-cli>)
set_tests_properties(solid_plate_admesh PROPERTIES LABELS core SKIP_RETURN_CODE 77)
add_test(NAME solid_plate_prusa_slicer
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/solid/prusa_slicer_check.sh $<TARGET_FILE:veltrane-cli>)
set_tests_properties(solid_plate_prusa_slicer PROPERTIES LABELS core SKIP_RETURN_CODE 77)
add_test(NAME sheet_prusa_slicer
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/solid/prusa_slicer_sheet.sh $<TARGET_FILE:veltrane-cli>)
set_tests_properties(sheet_prusa_slicer PROPERTIES LABELS core SKIP_RETURN_CODE 77)

if(VELTRANE_BUILD_GUI)
  veltrane_add_test(window_solid_test DESKTOP SOURCES window_solid_test.cpp LIBS veltrane_ui Qt6::Test)
  veltrane_add_test(window_save_test DESKTOP SOURCES window_save_test.cpp LIBS veltrane_ui veltrane_cli Qt6::Test)
endif()

# The same programs' verdicts on signs and the calibration card.
add_test(NAME sign_admesh
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/solid/admesh_check.sh $<TARGET_FILE:veltrane-cli> sign)
set_tests_properties(sign_admesh PROPERTIES LABELS core SKIP_RETURN_CODE 77)
add_test(NAME sign_prusa_slicer
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/solid/prusa_slicer_check.sh $<TARGET_FILE:veltrane-cli> sign)
set_tests_properties(sign_prusa_slicer PROPERTIES LABELS core SKIP_RETURN_CODE 77)

# Plates and signs as they are printed: parts apart, standing on a foot, holes and pockets.
veltrane_add_test(plate_model_test SOURCES plate_model_test.cpp LIBS veltrane_plate)

# veltrane-cli printing in two colours, standing, mounted and checked against a standard.
veltrane_add_test(cli_print_test SOURCES cli_print_test.cpp LIBS veltrane_plate PkgConfig::LIBZIP)
target_compile_definitions(cli_print_test PRIVATE VELTRANE_CLI="$<TARGET_FILE:veltrane-cli>")
add_dependencies(cli_print_test veltrane-cli)

# The two-colour, standing plate's 3MF as lib3mf reads it.
veltrane_add_test(print_files_test SOURCES print_files_test.cpp LIBS veltrane_plate)
if(LIB3MF_LIBRARY AND LIB3MF_INCLUDE_DIR)
  target_link_libraries(print_files_test PRIVATE ${LIB3MF_LIBRARY})
  target_include_directories(print_files_test SYSTEM PRIVATE ${LIB3MF_INCLUDE_DIR})
  target_compile_definitions(print_files_test PRIVATE VELTRANE_HAVE_LIB3MF)
endif()

# The programs users print with, on plates in two colours, standing and mounted.
foreach(program admesh prusa-slicer cura-engine)
  add_test(NAME print_${program}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/solid/print_check.sh $<TARGET_FILE:veltrane-cli> ${program})
  set_tests_properties(print_${program} PROPERTIES LABELS core SKIP_RETURN_CODE 77)
endforeach()

if(VELTRANE_BUILD_GUI)
  # The window printing in two colours, standing, mounted and checked.
  veltrane_add_test(window_print_test DESKTOP SOURCES window_print_test.cpp LIBS veltrane_ui Qt6::Test)
endif()
