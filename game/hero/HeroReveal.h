#pragma once

#include <string>
#include <vector>

namespace kv::game {

// What the other features ask of the new-hero reveal window, found by its registered name ("mercenaryAddUI"):
// the gained-items pop-up and the draw results hand heroes to it without including its folder.
class HeroReveal {
public:
    virtual ~HeroReveal() = default;
    // A reveal is running: new heroes only join the queue.
    virtual bool isShow() const = 0;
    // Appends to the queue; never starts a reveal.
    virtual void addMerList(const std::string& merId) = 0;
    // One id is appended to the queue, a list replaces it; the first queued hero's reveal starts unless one runs.
    virtual void starShowMercenary(const std::string& merId, bool isShowUpText = false) = 0;
    virtual void starShowMercenary(const std::vector<std::string>& merList, bool isShowUpText = false) = 0;
};

} // namespace kv::game
