# SPDX-License-Identifier: GPL-3.0-or-later
# window tests
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)  # the titles the window manager is given
veltrane_add_test(window_test DESKTOP SOURCES window_fixture.h window_test.cpp window_actions_test.cpp
  window_pictures_test.cpp window_progress_test.cpp accessibility_text_test.cpp
  LIBS veltrane_ui Qt6::Test PkgConfig::XCB)
# The view that fits the plate, Fit view and the wheel's zoom, in the real window.
veltrane_add_test(window_view_test DESKTOP SOURCES window_fixture.h window_view_test.cpp
  LIBS veltrane_ui Qt6::Test)
# veltrane_add_own_display_test(NAME TEST SOURCE): a window test program run whole on an X
# display of its own (run_on_own_display.sh), where its window can be the active one: typed keys
# and focus only reach the active window.
function(veltrane_add_own_display_test target test source)
  add_executable(${target} window_fixture.h ${source})
  target_link_libraries(${target} PRIVATE veltrane_ui Qt6::Test GTest::gtest)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    VELTRANE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/data"
    VELTRANE_BINARY_DIR="${CMAKE_BINARY_DIR}"
    VELTRANE_CLI="$<TARGET_FILE:veltrane-cli>")
  veltrane_target_defaults(${target})
  add_dependencies(${target} veltrane-cli)
  add_test(NAME ${test}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run_on_own_display.sh $<TARGET_FILE:${target}>
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${test} PROPERTIES LABELS gui)
  if(VELTRANE_SANITIZE)
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  endif()
endfunction()
# The window with the keyboard alone, as one test.
veltrane_add_own_display_test(window_keyboard_test window_keyboard window_keyboard_test.cpp)
# The plate options dialog typed into.
veltrane_add_own_display_test(plate_options_dialog_test plate_options_dialog plate_options_dialog_test.cpp)
# The window over AT-SPI, as a screen reader sees it: on a display and a session bus of its own.
add_test(NAME window_accessible_tree
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/atspi/run_window_tree_test.sh $<TARGET_FILE:veltrane>)
set_tests_properties(window_accessible_tree PROPERTIES LABELS gui)
if(VELTRANE_SANITIZE)
  set_tests_properties(window_accessible_tree PROPERTIES
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
endif()
veltrane_add_test(window_braille_panel_test DESKTOP SOURCES window_fixture.h window_braille_panel_test.cpp
  LIBS veltrane_ui Qt6::Test)
veltrane_add_test(window_out_of_date_test DESKTOP SOURCES window_fixture.h window_out_of_date_test.cpp
  LIBS veltrane_ui Qt6::Test)
veltrane_add_test(window_translation_test SERIAL SOURCES window_fixture.h window_translation_test.cpp
  LIBS veltrane_ui Qt6::Test)
target_compile_definitions(window_translation_test PRIVATE
  VELTRANE_LOUIS_TABLES_DIR="${VELTRANE_LOUIS_TABLES_DIR}")
# The Braille selector and "Other table…" offer what veltrane-cli --list-tables prints.
target_compile_definitions(window_translation_test PRIVATE VELTRANE_CLI="$<TARGET_FILE:veltrane-cli>")
add_dependencies(window_translation_test veltrane-cli)
veltrane_add_test(window_sheet_test DESKTOP SOURCES window_fixture.h window_sheet_test.cpp
  LIBS veltrane_ui Qt6::Test)
# The sheets of the window and of veltrane-cli --batch, read back with lib3mf where it is installed.
target_compile_definitions(window_sheet_test PRIVATE VELTRANE_CLI="$<TARGET_FILE:veltrane-cli>")
add_dependencies(window_sheet_test veltrane-cli)
if(LIB3MF_LIBRARY AND LIB3MF_INCLUDE_DIR)
  target_link_libraries(window_sheet_test PRIVATE ${LIB3MF_LIBRARY})
  target_include_directories(window_sheet_test SYSTEM PRIVATE ${LIB3MF_INCLUDE_DIR})
  target_compile_definitions(window_sheet_test PRIVATE VELTRANE_HAVE_LIB3MF)
endif()
