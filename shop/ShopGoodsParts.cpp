/*
 * Helpers without state of their own that goods rows call while building themselves, when showing
 * stock and when a tap starts a purchase. The cover depends on shared textures and the picker on a
 * registered window, so callers must accept a null cover or a false result.
 */
#include "shop/ShopGoodsParts.h"

#include "engine/sound/GameSoundManager.h"
#include "kit/Scale9Image.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/IconRouteWindows.h"
#include "ui/icon/KvIconUIBase.h"
#include "ui/text/DiversityManager.h"

namespace kv::shop {

std::shared_ptr<ui::IconItemAnchorage> ShopGoodsParts::iconSlot(const ui::LayoutChild& child)
{
    return ui::IconItemAnchorage::fromLayout(child, ui::KvIconUIBase::SLOT_SIZE);
}

std::shared_ptr<kit::Scale9Image> ShopGoodsParts::soldOutCover(scene::Sprite& row, const scene::DisplayObject* slot,
                                                               double inset, double width, double height)
{
    auto textures = ui::CommonComponentManager::getScale9Textures("9s_5");
    if (!textures)
        return nullptr;
    auto mask = std::make_shared<kit::Scale9Image>(textures, 1);
    mask->setAlpha(0.5);
    // Only the position is derived from the inset; the size must already include the margin. With
    // a slot at 10, an inset of 6 and a width of 115, the cover runs from 4 to 119, which is 6
    // before and 9 after a slot 100 wide.
    mask->setX((slot ? slot->x() : 0) - inset);
    mask->setY((slot ? slot->y() : 0) - inset);
    mask->setWidth(width);
    mask->setHeight(height);
    mask->setVisible(false);
    mask->setTouchable(false);
    row.addChild(mask);
    return mask;
}

std::string ShopGoodsParts::countText(std::int32_t leftCount, std::int32_t totalCount)
{
    return std::to_string(leftCount) + "/" + std::to_string(totalCount);
}

bool ShopGoodsParts::pick(std::int32_t leftCount, const std::string& itemCode, std::string_view priceMode,
                          std::int32_t price, std::function<void(std::int32_t)> done)
{
    if (leftCount <= 0) {
        ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("integralShopUI", "timesLack"));
        return false;
    }
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    ui::KvUIManager::centerShowUI(ui::IBatchUI::REG_UI_NAME, true);
    auto* batch = dynamic_cast<ui::IBatchUI*>(ui::KvUIManager::getRegedUIInstance(ui::IBatchUI::REG_UI_NAME).get());
    // If the registered window is absent or is no IBatchUI, done is dropped without being called.
    if (!batch)
        return false;
    // leftCount goes along as the limit of what can be picked.
    batch->showBatch(std::move(done), itemCode, nullptr, leftCount, "show_type_buy", priceMode, price);
    return true;
}

} // namespace kv::shop
