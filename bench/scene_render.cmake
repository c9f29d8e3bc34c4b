# Drawing moving images: the CPU side on the recording backend (checks that a frame allocates nothing) and the
# whole frame on Mesa. The Mesa program does not count allocations: the driver's own allocator must stay its own.
kv_bench(bench_scene_render SceneRenderBench.cpp SceneRenderScene.h)
target_link_libraries(bench_scene_render PRIVATE scene bench_support)
kv_bench(bench_scene_render_gpu SceneRenderGpuBench.cpp SceneRenderScene.h)
target_link_libraries(bench_scene_render_gpu PRIVATE scene)
