# The 3D view: its scene objects, the camera, the renderer, its drawables and its shaders.
list(APPEND VELTRANE_UI_SOURCES
  camera.h camera.cpp
  preview_scene.h preview_scene.cpp
  preview_renderer.h preview_renderer.cpp
  shader_program.h shader_program.cpp
  cel_program.h cel_program.cpp
  outline_program.h outline_program.cpp
  vertex_data.h vertex_data.cpp
  outline_lines.h outline_lines.cpp
  scene_batches.h scene_batches.cpp
  sprite_drawable.h sprite_drawable.cpp
  silhouette_edges.h silhouette_edges.cpp
  preview_widget.h preview_widget.cpp)
list(APPEND VELTRANE_UI_RESOURCES
  "preview_shaders|/|shaders/cel.vert,shaders/cel.frag,shaders/sprite.vert,shaders/sprite.frag,shaders/outline.vert,shaders/outline.frag")
