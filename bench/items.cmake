# The bag: a whole-bag content notification and a stream of one-cell ones, decoded and applied to the item
# registry and the bag model, the model's invariants checked after each.
kv_bench(bench_items ${CMAKE_CURRENT_SOURCE_DIR}/ItemsBench.cpp)
target_link_libraries(bench_items PRIVATE game bench_support)
