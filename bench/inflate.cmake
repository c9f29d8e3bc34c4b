# Inflating 64 KiB and 1 MiB configuration bodies: the project's inflate beside libdeflate and zlib.
kv_bench(bench_inflate ${CMAKE_CURRENT_LIST_DIR}/InflateBench.cpp)
target_link_libraries(bench_inflate PRIVATE base PkgConfig::LIBDEFLATE ZLIB::ZLIB)
