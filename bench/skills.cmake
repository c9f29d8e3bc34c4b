# Skills in battle: 20 creatures casting 30-point skills over 2 s; CPU per frame and allocations per frame.
kv_bench(bench_skills ${CMAKE_CURRENT_LIST_DIR}/SkillBench.cpp)
target_link_libraries(bench_skills PRIVATE engine bench_support)
