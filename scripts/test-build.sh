# Sourced by scripts/run-tests, scripts/run-fuzz and fuzz/make-seeds: the one sanitizer build of the tree, which
# the tests, the benchmarks' compile check and the fuzzers share. `configure_test_build DIR` configures DIR (a
# no-op in effect when it is already configured alike).
# - clang, so libFuzzer's coverage can go into every library and the fuzz programs link the same objects;
# - address and undefined-behaviour sanitizers, unoptimised (-O1 would double the compile time), line tables only;
# - a unity build: sources compiled in batches of sixteen whose file-local names never meet
#   (tools/unity_groups.py), which halves the build's compile work; the test programs precompile gtest.
# - the benchmarks' sources compiled, not linked (nothing runs them here; scripts/run-bench builds them
#   optimised); lld links the test and fuzz programs several times faster than ld, keeping only the sections
#   a program reaches, and no more of them at once than a link's 3 GB each fit in the memory available.
# ccache is used when installed and not disabled (CCACHE_DISABLE=1, as CI sets).
test_build_dir=${KV_TEST_BUILD_DIR:-build/test}
configure_test_build() {
  local links
  links=$(awk '/^MemAvailable:/ { n = int($2 / 3145728); print n < 1 ? 1 : n }' /proc/meminfo)
  CC=clang CXX=clang++ cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_FUZZ=ON \
    -DKV_BUILD_BENCH=ON -DKV_DEBUG_INFO=lines -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
    -DKV_BENCH_LINK=OFF -DCMAKE_C_FLAGS="-ffunction-sections -fdata-sections" \
    -DCMAKE_CXX_FLAGS="-ffunction-sections -fdata-sections" -DCMAKE_EXE_LINKER_FLAGS="-fuse-ld=lld -Wl,--gc-sections" \
    -DKV_LINK_JOBS="$links"
}
# The sanitizers' options for every program of that build. abort_on_error: a report ends the program with a
# core-dump signal that ctest and libFuzzer both see. Leak reports apply the suppressions of the caller.
# intercept_tls_get_addr=0: the leak checker then needs not read a dlopen'ed library's thread-local blocks
# (Mesa's) through their allocator headers, which crashed its tracer at exit after a test had passed; glibc
# mallocs those blocks, so they stay reachable through the thread's DTV, which the leak checker scans anyway.
# The undefined-behaviour suppressions (fuzz/ubsan.supp) name the one report inside Debian's RapidJSON.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$PWD/fuzz/ubsan.supp"
