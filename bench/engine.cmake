# Engine textures: create/use/release on the texture manager, and loading small textures with their atlases from
# a loopback HTTP host (the tests' server, compiled in since benchmarks build without the test support).
kv_bench(bench_engine ${CMAKE_CURRENT_LIST_DIR}/EngineTextureBench.cpp
         ${PROJECT_SOURCE_DIR}/tests/support/HttpTestServer.cpp)
target_link_libraries(bench_engine PRIVATE engine kv_asio)
target_include_directories(bench_engine PRIVATE ${PROJECT_SOURCE_DIR})
