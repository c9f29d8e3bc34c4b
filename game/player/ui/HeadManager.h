#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace kv::scene {
class DisplayObject;
class Texture;
} // namespace kv::scene

namespace kv::game {

// Head portraits of players ("head_N") and monsters ("monster_N") from the one shared atlas. All static.
class HeadManager {
public:
    HeadManager() = delete;

    static constexpr std::string_view UI_RES = "ui/headUI/headIcon.atf";
    // Player heads 0 to 9 are the common ones, 10 to MAX_HEAD_INDEX the VIP ones.
    static constexpr std::int32_t MAX_HEAD_INDEX = 15;
    static constexpr std::int32_t FIRST_VIP_HEAD = 10;

    // The frame, or the window system's empty texture when the atlas lacks it; the sex does not matter. No window
    // lists the heads' atlas: the frame counts a use of it while anything holds it.
    static std::shared_ptr<scene::Texture> showHeadTexture(std::int32_t headIndex, std::int32_t sex = 1);
    // Null for -1, otherwise a new image of showHeadTexture.
    static std::shared_ptr<scene::DisplayObject> showHeadDisplay(std::int32_t headIndex, std::string_view headRes = "");
    static std::shared_ptr<scene::Texture> showMonsterHead(std::int32_t king);
    // The same frames counting nothing, for a drawer that counts UI_RES itself while it draws.
    static std::shared_ptr<scene::Texture> headFrame(std::int32_t headIndex);
    static std::shared_ptr<scene::Texture> monsterFrame(std::int32_t king);
    static std::shared_ptr<scene::DisplayObject> showMonsterHeadDisplay(std::int32_t headIndex);
    // Uniform over 0 .. MAX_HEAD_INDEX, VIP heads included.
    static std::int32_t getRandomHeadIndex(std::int32_t sex);
};

} // namespace kv::game
