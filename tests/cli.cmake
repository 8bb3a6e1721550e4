# SPDX-License-Identifier: GPL-3.0-or-later
veltrane_add_test(cli_test SOURCES cli_test.cpp LIBS veltrane_plate)
target_compile_definitions(cli_test PRIVATE VELTRANE_CLI="$<TARGET_FILE:veltrane-cli>"
  VELTRANE_LOUIS_TABLES_DIR="${VELTRANE_LOUIS_TABLES_DIR}")
add_dependencies(cli_test veltrane-cli)

# Stops the real program at a known point of a save, for the tests that interrupt one.
add_library(save_pause_preload SHARED save_pause_preload.cpp)
target_compile_options(save_pause_preload PRIVATE -Wall -Wextra -Wshadow)
target_link_libraries(save_pause_preload PRIVATE ${CMAKE_DL_LIBS})
target_compile_definitions(cli_test PRIVATE
  VELTRANE_SAVE_PAUSE_PRELOAD="$<TARGET_FILE:save_pause_preload>")
add_dependencies(cli_test save_pause_preload)

veltrane_add_test(cli_batch_test SOURCES cli_batch_test.cpp LIBS veltrane_core)
target_compile_definitions(cli_batch_test PRIVATE VELTRANE_CLI="$<TARGET_FILE:veltrane-cli>")
add_dependencies(cli_batch_test veltrane-cli)

# Sheets read back with lib3mf, where it is installed (a test-only dependency).
if(LIB3MF_LIBRARY AND LIB3MF_INCLUDE_DIR)
  veltrane_add_test(cli_sheet_test SOURCES cli_sheet_test.cpp LIBS veltrane_core veltrane_scene ${LIB3MF_LIBRARY})
  target_include_directories(cli_sheet_test SYSTEM PRIVATE ${LIB3MF_INCLUDE_DIR})
  target_compile_definitions(cli_sheet_test PRIVATE VELTRANE_CLI="$<TARGET_FILE:veltrane-cli>" VELTRANE_HAVE_LIB3MF)
  add_dependencies(cli_sheet_test veltrane-cli)
endif()

# The README's terminal examples, run as shown: what veltrane-cli prints must be what they show.
add_test(NAME readme_transcripts
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/readme_transcripts.sh $<TARGET_FILE:veltrane-cli>
          ${PROJECT_SOURCE_DIR}/README.md)
set_tests_properties(readme_transcripts PROPERTIES LABELS core)
