veltrane_add_test(cli_test SOURCES cli_test.cpp LIBS veltrane_plate)
target_compile_definitions(cli_test PRIVATE VELTRANE_CLI="$<TARGET_FILE:veltrane-cli>")
add_dependencies(cli_test veltrane-cli)
