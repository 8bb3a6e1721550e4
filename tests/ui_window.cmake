# window tests
veltrane_add_test(window_test SOURCES window_fixture.h window_test.cpp window_actions_test.cpp
  window_pictures_test.cpp
  LIBS veltrane_ui Qt6::Test)
