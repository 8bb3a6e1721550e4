# benchmarks of this area
veltrane_add_bench(bench_number_text SOURCES bench_number_text.cpp LIBS veltrane_core veltrane_mesh)
veltrane_add_bench(bench_export SOURCES bench_export.cpp LIBS veltrane_core veltrane_mesh)
