# The juggler with 10,000 tweens and 1,000 delayed calls, a tenth of them replaced every frame.
if(TARGET scene_animation)
  set(kv_animation_library scene_animation)
else()
  set(kv_animation_library scene)
endif()
kv_bench(bench_animation JugglerBench.cpp)
target_link_libraries(bench_animation PRIVATE ${kv_animation_library} bench_support)
