#pragma once

namespace kv::game {

// What the new-hero reveal asks of the draw results window when it closes, found by its registered name
// ("GemGetGoodsUI"): the results go on revealing what they hold.
class DrawResultsHandBack {
public:
    virtual ~DrawResultsHandBack() = default;
    virtual void showGoodsDispose() = 0;
};

} // namespace kv::game
