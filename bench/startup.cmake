# Start-up yardstick: a minimal SDL2 + EGL program that clears one frame; scripts/bench-startup times it against
# the client's first headless frame. A plain program, not a Google Benchmark one (the whole process is measured).
add_executable(startup_minimal startup/MinimalClear.cpp)
target_link_libraries(startup_minimal PRIVATE SDL2::SDL2 PkgConfig::EGL PkgConfig::GLESV2)
