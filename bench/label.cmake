# A changed system-font label drawn on Mesa beside SFML's text drawn into a render texture. SFML needs an X display
# (run under `xvfb-run -a` without one).
kv_bench(bench_label LabelBench.cpp)
target_link_libraries(bench_label PRIVATE scene sfml-graphics PkgConfig::X11)
# The same pair as the client draws: the driver's rasterizer threads on, the process's CPU time counted.
kv_bench(bench_label_threaded LabelBench.cpp)
target_link_libraries(bench_label_threaded PRIVATE scene sfml-graphics PkgConfig::X11)
target_compile_definitions(bench_label_threaded PRIVATE KV_LABEL_THREADED)
