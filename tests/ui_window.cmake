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
# The window with the keyboard alone: focus only moves in the active window, so the whole
# program runs as one test on a display of its own.
add_executable(window_keyboard_test window_fixture.h window_keyboard_test.cpp)
target_link_libraries(window_keyboard_test PRIVATE veltrane_ui Qt6::Test GTest::gtest)
target_include_directories(window_keyboard_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(window_keyboard_test PRIVATE
  VELTRANE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/data"
  VELTRANE_BINARY_DIR="${CMAKE_BINARY_DIR}"
  VELTRANE_CLI="$<TARGET_FILE:veltrane-cli>")
veltrane_target_defaults(window_keyboard_test)
add_dependencies(window_keyboard_test veltrane-cli)
add_test(NAME window_keyboard
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run_on_own_display.sh $<TARGET_FILE:window_keyboard_test>
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(window_keyboard PROPERTIES LABELS gui)
if(VELTRANE_SANITIZE)
  set_tests_properties(window_keyboard PROPERTIES
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
endif()
# The plate options dialog typed into: on a display of its own, as the keyboard tests.
add_executable(plate_options_dialog_test window_fixture.h plate_options_dialog_test.cpp)
target_link_libraries(plate_options_dialog_test PRIVATE veltrane_ui Qt6::Test GTest::gtest)
target_include_directories(plate_options_dialog_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(plate_options_dialog_test PRIVATE
  VELTRANE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/data" VELTRANE_BINARY_DIR="${CMAKE_BINARY_DIR}")
veltrane_target_defaults(plate_options_dialog_test)
add_test(NAME plate_options_dialog
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run_on_own_display.sh $<TARGET_FILE:plate_options_dialog_test>
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(plate_options_dialog PROPERTIES LABELS gui)
if(VELTRANE_SANITIZE)
  set_tests_properties(plate_options_dialog PROPERTIES
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
endif()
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
