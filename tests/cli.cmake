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
