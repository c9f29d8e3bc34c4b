# A changed system-font label drawn on Mesa beside SFML's text drawn into a render texture. SFML needs an X display
# (run under `xvfb-run -a` without one).
kv_bench(bench_label LabelBench.cpp)
target_link_libraries(bench_label PRIVATE scene sfml-graphics PkgConfig::X11)
