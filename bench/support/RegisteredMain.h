#pragma once

#include <benchmark/benchmark.h>

namespace kv::bench {

// The main of a program whose benchmarks share what its main made (a fixture built once, which they take by
// reference): reads the command line, calls `registerAll` to register them, runs the ones asked for.
template <class Register>
int runRegistered(int argc, char** argv, Register&& registerAll)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kv::bench
