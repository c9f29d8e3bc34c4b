# The VIP window's answer to a 273 (figures and product texts) with the recharge list built.
kv_bench(bench_vip ${CMAKE_CURRENT_LIST_DIR}/VipBench.cpp)
target_link_libraries(bench_vip PRIVATE events bench_support)
target_compile_definitions(bench_vip PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
