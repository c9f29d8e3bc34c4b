#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kv::engine {
class KvTextureManager;
}
namespace kv::net {
class NetCommand;
}
namespace kv::scene {
class DisplayObject;
}

namespace kv::world {

// What the elite stage windows need of the features around them, answered in app/.
class EliteSurroundings {
public:
    virtual ~EliteSurroundings() = default;
    // A sweep starts (chest tips fall silent, the sweep results collect) or ends.
    virtual void sweepMode(bool on, bool tenTimes) = 0;
    virtual void openVipIntroduction() = 0;
    virtual void openStamina() = 0;
    virtual void attachTopBar(std::string_view windowName) = 0;
    // A monster of the code facing left on the UI juggler; null when it cannot be made.
    virtual std::shared_ptr<scene::DisplayObject> makeMonster(const std::string& code) = 0;
    virtual std::int32_t bagItemCount(std::string_view itemCode) = 0;
    // The formation screen sends the challenge once the formation is saved.
    virtual void handToFormation(std::shared_ptr<net::NetCommand> request) = 0;
    virtual void send(std::shared_ptr<net::NetCommand> request) = 0;
    // The campaign screen's texture manager, shared by the battlefield pictures; may be null.
    virtual engine::KvTextureManager* mapTextures() = 0;
    // An item-source jump is being served (the goods detail's selection flag).
    virtual bool isItemSourceJump() { return false; }
    // The jump is over: the flag is cleared and, when the player closed the map, the hero screen it came from
    // opens again at the evolve panel of the same piece.
    virtual void endItemSourceJump(bool backToHero) { (void)backToHero; }
    virtual bool lastBattleWon() { return false; }
};

} // namespace kv::world
