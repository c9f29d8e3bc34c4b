# The control kit: 500 labelled buttons on screen, a frame with nothing changing (kit work and the whole draw).
kv_bench(bench_kit KitBench.cpp)
target_link_libraries(bench_kit PRIVATE kit)
