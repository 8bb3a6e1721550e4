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
