# System-font text: re-rendering a label with warm glyph caches, and a CJK field from cold caches.
kv_bench(bench_text TextBench.cpp)
target_link_libraries(bench_text PRIVATE platform Freetype::Freetype PkgConfig::HARFBUZZ)
