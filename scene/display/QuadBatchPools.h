#pragma once

#include <memory>
#include <vector>

namespace kv::scene {

class QuadBatch;

// The quad batches sprites gave back, and the sprites' spare lists of them, kept for reuse. One for the process:
// a batch taken again is checked against the host at work, and a list holds nothing until it is filled.
struct QuadBatchPools {
    std::vector<std::shared_ptr<QuadBatch>> batches;
    std::vector<std::vector<std::shared_ptr<QuadBatch>>> lists;
};

// Never freed: sprites that die with the program give their batches and lists back after static destruction
// began.
QuadBatchPools& quadBatchPools();

} // namespace kv::scene
