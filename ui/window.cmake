# The main window, its picture buttons and slider shapes, and the pictures they show.
list(APPEND VELTRANE_UI_SOURCES
  main_window.h main_window.cpp
  picture_button.h picture_button.cpp
  shape_widget.h shape_widget.cpp)

# The pictures come from tools/make_pictures; they are served as :/pictures/<name>.
set(VELTRANE_WINDOW_PICTURES convert.jpg save.jpg print.jpg exit.jpg shadow.jpg logo.jpg)
set(VELTRANE_WINDOW_PICTURE_FILES)
foreach(picture ${VELTRANE_WINDOW_PICTURES})
  set_source_files_properties(pictures/${picture} PROPERTIES QT_RESOURCE_ALIAS ${picture})
  list(APPEND VELTRANE_WINDOW_PICTURE_FILES pictures/${picture})
endforeach()
list(JOIN VELTRANE_WINDOW_PICTURE_FILES "," VELTRANE_WINDOW_PICTURE_FILES)
list(APPEND VELTRANE_UI_RESOURCES "window_pictures|/pictures|${VELTRANE_WINDOW_PICTURE_FILES}")
