# SPDX-License-Identifier: GPL-3.0-or-later
# Plane shapes: triangulated faces, unions, distances, fonts and set text.
veltrane_add_test(shapes_test SOURCES shapes_test.cpp LIBS veltrane_shapes)

# The sign and the calibration card built from them.
veltrane_add_test(sign_plate_test SOURCES sign_plate_test.cpp LIBS veltrane_plate)
veltrane_add_test(calibration_card_test SOURCES calibration_card_test.cpp LIBS veltrane_plate)
veltrane_add_test(cli_sign_test SOURCES cli_sign_test.cpp LIBS veltrane_plate)
target_compile_definitions(cli_sign_test PRIVATE VELTRANE_CLI="$<TARGET_FILE:veltrane-cli>")
add_dependencies(cli_sign_test veltrane-cli)
