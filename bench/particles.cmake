# Particle systems with 8,192 living particles each: ageing, emission and vertex writing per frame, on the
# recording backend (no device), with allocations counted.
kv_bench(bench_particles ParticleBench.cpp)
target_link_libraries(bench_particles PRIVATE scene bench_support)
