# AMF3 values: a configuration-like table read and written, and the "amf3" codec on many small messages.
kv_bench(bench_amf3 ${CMAKE_CURRENT_SOURCE_DIR}/AMF3Bench.cpp)
target_link_libraries(bench_amf3 PRIVATE net)
