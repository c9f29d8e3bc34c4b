#include "ui/icon/GameItemEnums.h"

#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"

#include <cstdio>

namespace kv::ui {

std::string GameItemSubType::getItemSubTypeName(std::int32_t subtype)
{
    char key[16];
    std::snprintf(key, sizeof key, "%x", static_cast<unsigned>(subtype));
    return DiversityManager::getString("ItemSubTypeName", key);
}

std::int32_t GameItemRank::tierOf(std::int32_t rank)
{
    std::int32_t tier = 0;
    for (std::int32_t first : {0, 1, 2, 4, 7, 10})
        if (first <= rank)
            tier = first;
    return tier;
}

std::array<std::shared_ptr<scene::Texture>, 2> GameItemRank::getRankBGTexture(std::int32_t rank)
{
    return {CommonAtlas::getCommonTexture("itemRankBg" + std::to_string(tierOf(rank))),
            CommonAtlas::getCommonTexture("itemRank" + std::to_string(rank))};
}

std::shared_ptr<scene::Texture> ItemSubIconType::getSubIconTextureByType(std::int32_t subIconType)
{
    if (subIconType == MATERIAL)
        return CommonAtlas::getCommonTexture("materialSubIcon");
    return nullptr;
}

} // namespace kv::ui
