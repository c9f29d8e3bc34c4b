# The start-up shell's unpacking of a resource package (libzip entries written into storage).
kv_bench(bench_shell ShellBench.cpp)
target_link_libraries(bench_shell PRIVATE shell PkgConfig::LIBZIP)
