# The frame codec: many small notifications in one arrival (beside protobuf decoding the same content, the
# yardstick), and one large body arriving in TCP-sized chunks.
protobuf_generate_cpp(kv_bench_net_proto_sources kv_bench_net_proto_headers ${CMAKE_CURRENT_SOURCE_DIR}/NetCodecBench.proto)
kv_bench(bench_net ${CMAKE_CURRENT_SOURCE_DIR}/NetCodecBench.cpp ${kv_bench_net_proto_sources})
target_include_directories(bench_net PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(bench_net PRIVATE net bench_support protobuf::libprotobuf)
