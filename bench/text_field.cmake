# Text fields: bitmap-font layout into a quad batch per glyph, re-rendering a system-font label, texture bytes.
kv_bench(bench_text_field TextFieldBench.cpp)
target_link_libraries(bench_text_field PRIVATE scene)
