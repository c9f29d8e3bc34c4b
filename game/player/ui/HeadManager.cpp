/*
 * Turns head and monster numbers into frame names of the UI_RES atlas and fetches the texture, or
 * wraps it in a new image. One helper does each texture lookup, with a flag choosing whether the
 * frame counts as a use of the atlas, and falls back to the empty texture.
 */
#include "game/player/ui/HeadManager.h"

#include <string>

#include "base/RandomUtil.h"
#include "scene/display/Image.h"
#include "ui/texture/UITextureCache.h"

namespace kv::game {

namespace {

std::shared_ptr<scene::Texture> frameOrEmpty(std::string_view atlas, const std::string& frame, bool counted)
{
    if (auto texture = counted ? ui::UITextureCache::countedFrame(atlas, frame)
                               : ui::UITextureCache::getSubUITextureByRes(atlas, frame))
        return texture;
    return ui::UITextureCache::emptyTexture();
}

} // namespace

std::shared_ptr<scene::Texture> HeadManager::showHeadTexture(std::int32_t headIndex, std::int32_t)
{
    return frameOrEmpty(UI_RES, "head_" + std::to_string(headIndex), true);
}

std::shared_ptr<scene::Texture> HeadManager::headFrame(std::int32_t headIndex)
{
    return frameOrEmpty(UI_RES, "head_" + std::to_string(headIndex), false);
}

std::shared_ptr<scene::Texture> HeadManager::monsterFrame(std::int32_t king)
{
    return frameOrEmpty(UI_RES, "monster_" + std::to_string(king), false);
}

std::shared_ptr<scene::DisplayObject> HeadManager::showHeadDisplay(std::int32_t headIndex, std::string_view)
{
    // Only -1 means no portrait; another index without a frame still gives an image, with the
    // empty texture.
    if (headIndex == -1)
        return nullptr;
    return std::make_shared<scene::Image>(showHeadTexture(headIndex, 1));
}

std::shared_ptr<scene::Texture> HeadManager::showMonsterHead(std::int32_t king)
{
    return frameOrEmpty(UI_RES, "monster_" + std::to_string(king), true);
}

// Unlike showHeadDisplay this never returns null: -1 simply looks up "monster_-1".
std::shared_ptr<scene::DisplayObject> HeadManager::showMonsterHeadDisplay(std::int32_t headIndex)
{
    return std::make_shared<scene::Image>(showMonsterHead(headIndex));
}

std::int32_t HeadManager::getRandomHeadIndex(std::int32_t) { return base::RandomUtil::getRandomInt(0, MAX_HEAD_INDEX); }

} // namespace kv::game
