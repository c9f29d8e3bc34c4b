#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kv::scene {
class DisplayObject;
}

namespace kv::heroes {

// What the hero trial windows need of the features around them, answered in app/.
class TrialSurroundings {
public:
    virtual ~TrialSurroundings() = default;
    // A sweep starts (the chest tip falls silent and the sweep results collect) or ends (the results show).
    virtual void sweepMode(bool on) = 0;
    // The VIP window on its introduction page.
    virtual void openVipIntroduction() = 0;
    // The unlock preview of a trial that reached a higher difficulty.
    virtual void announceLevelUp(std::int32_t copyCode) = 0;
    // The common top bar over the window of that name.
    virtual void attachTopBar(std::string_view windowName) = 0;
    // A monster of the code standing facing left on the UI juggler; null when it cannot be made.
    virtual std::shared_ptr<scene::DisplayObject> makeMonster(const std::string& code) = 0;
    // The trial's map picture; null when there is none.
    virtual std::shared_ptr<scene::DisplayObject> makeMapPicture() = 0;
};

} // namespace kv::heroes
