# SPDX-License-Identifier: GPL-3.0-or-later
# The installation and its manual pages, checked from the build tree (no display needed).
add_test(NAME install_layout
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/install_layout.sh ${CMAKE_BINARY_DIR}
          ${VELTRANE_APP_ID} ${PROJECT_VERSION})
set_tests_properties(install_layout PROPERTIES LABELS install)
add_test(NAME man_page_lists_every_option
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/man_page_options.sh $<TARGET_FILE:veltrane-cli>
          ${VELTRANE_MAN_OUTPUT_DIR}/veltrane-cli.1)
set_tests_properties(man_page_lists_every_option PROPERTIES LABELS install)
