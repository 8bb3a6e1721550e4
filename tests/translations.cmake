# SPDX-License-Identifier: GPL-3.0-or-later
# The window's translations: every Qt Linguist file complete for the texts in ui/, and the window
# in German, French and Spanish with its controls, status line and accessible names translated.
list(TRANSFORM VELTRANE_TRANSLATIONS PREPEND ${PROJECT_SOURCE_DIR}/ui/ OUTPUT_VARIABLE tsFiles)
add_test(NAME translations_complete
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check_translations.sh $<TARGET_FILE:Qt6::lupdate>
          $<TARGET_FILE:Qt6::lrelease> ${PROJECT_SOURCE_DIR} ${tsFiles})
set_tests_properties(translations_complete PROPERTIES LABELS gui)
veltrane_add_test(window_language_test DESKTOP SOURCES window_fixture.h window_language_test.cpp
  LIBS veltrane_ui Qt6::Test)
# The window over AT-SPI under LANG=C and in each language, as a screen reader sees it.
add_test(NAME window_language_accessible_tree
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/atspi/run_window_tree_test.sh $<TARGET_FILE:veltrane> window_language_test.py)
set_tests_properties(window_language_accessible_tree PROPERTIES LABELS gui)
if(VELTRANE_SANITIZE)
  set_tests_properties(window_language_accessible_tree PROPERTIES
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
endif()
