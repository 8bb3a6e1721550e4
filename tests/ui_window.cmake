# window tests
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)  # the titles the window manager is given
veltrane_add_test(window_test SOURCES window_fixture.h window_test.cpp window_actions_test.cpp
  window_pictures_test.cpp window_progress_test.cpp
  LIBS veltrane_ui Qt6::Test PkgConfig::XCB)
