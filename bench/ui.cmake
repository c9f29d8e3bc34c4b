# The window system: 81 windows of 30-80 children built and registered from cached layouts.
kv_bench(bench_ui UiBench.cpp)
target_link_libraries(bench_ui PRIVATE ui bench_support)
