# Texture uploads: a 1024×1024 bitmap with its mip chain, and restoring 100 textures after a context loss, on the
# recording backend (our CPU work only) and on Mesa (with the driver's uploads).
kv_bench(bench_textures TextureBench.cpp)
target_link_libraries(bench_textures PRIVATE scene)
