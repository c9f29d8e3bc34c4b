# Showing frames in a window: the window's own EGL surface (a buffer swap) against the offscreen frame read back
# and copied into the window's software surface. Needs an X display (run under `xvfb-run -a` without one).
kv_bench(bench_window_present WindowPresentBench.cpp)
target_link_libraries(bench_window_present PRIVATE client)
