veltrane_add_test(mesh_scene_test
  SOURCES scene_test.cpp part_loader_test.cpp part_files_test.cpp
  LIBS veltrane_mesh)
