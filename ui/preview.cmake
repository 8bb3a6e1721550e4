list(APPEND VELTRANE_UI_SOURCES camera.h camera.cpp preview_scene.h preview_scene.cpp preview_widget.h preview_widget.cpp)
