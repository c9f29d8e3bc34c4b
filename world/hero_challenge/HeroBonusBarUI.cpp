/*
 * Fills one award row from the model's entry for its star count and handles the tap on its fetch
 * button. The owner decides the row's state: fetched() shows the stamp and notFetched() shows or
 * hides the button. A tap checks the award's condition locally and then sends a request, without
 * touching the row's look; that changes with the owner's next call. destroy() ends the tap
 * subscription.
 */
#include "world/hero_challenge/HeroBonusBarUI.h"

#include "base/JSONUtil.h"
#include "engine/sound/GameSoundManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "kit/Scale9Image.h"
#include "net/messages/map/heroChallenge.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "ui/KvUIBase.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"
#include "world/hero_challenge/HeroChallengeEnvironment.h"
#include "world/hero_challenge/HeroChallengeManager.h"

namespace kv::world {

using namespace net::messages;

HeroBonusBarUI::HeroBonusBarUI(HeroChallengeManager& model, HeroChallengeEnvironment& environment, std::int32_t starNum)
    : m_model(model)
    , m_environment(environment)
    , m_starNum(starNum)
{
    setName("award" + std::to_string(starNum));
    // Binds the layout children item0 to item3 to the slots; this has to precede the parse that
    // fills them.
    for (std::size_t k = 0; k < ITEM_SLOTS; ++k)
        m_members.add("item" + std::to_string(k), m_itemList[k]);
    m_members.add("btnOK", m_btnOK);
    m_members.add("txtStars", m_txtStars);
    ui::KvUIBase::parseUISprite(
        ui::LayoutLibrary::get(LAYOUT).get(), *this, &m_members,
        [this](const ui::LayoutChild& child) { return getOtherComponent(child); },
        [this](const ui::LayoutChild& child, const std::shared_ptr<scene::DisplayObject>& object) {
            if (!object)
                return;
            // Nine-slice images, text fields and common images are gathered into one sprite to be
            // flattened. The icon slots match none of these tests and stay outside, free to take
            // their icons.
            if (std::dynamic_pointer_cast<kit::Scale9Image>(object) || child.childKind == ui::ChildKind::TextField ||
                child.kind == "UICommonImageTP")
                m_itemBgContent->addChild(object);
        });
    addChildAt(m_itemBgContent, 0);
    m_itemBgContent->setTouchable(false);
    if (m_btnOK)
        m_btnOK->setLabel(ui::DiversityManager::getString("HeroChallengeUI", "btnOK"));
    // k counts the slots filled, not the entries read: when the first item has no icon, the second
    // goes into slot 0 and no gap is left. Entries beyond the fourth filled slot are dropped.
    std::size_t k = 0;
    const rapidjson::Value* award = m_model.specialAwardItem(starNum);
    if (const auto* items = base::JSONUtil::getObject(award, {"awardMacro", "receiveItems"});
        items && items->IsObject())
        for (const auto& entry : items->GetObject()) {
            if (k >= ITEM_SLOTS)
                break;
            // The entry's name is the item's id and its value is the count.
            auto icon = game::GameItemManager::getGameItemIcon(entry.name.GetString());
            if (!icon || !m_itemList[k])
                continue;
            icon->setItemCount(static_cast<std::int32_t>(base::JSONUtil::toNumber(entry.value)));
            m_itemList[k]->addIcon(icon);
            ++k;
        }
    // The star count is a text field inside the gathered sprite, so it is written before the
    // flatten below.
    if (m_txtStars) {
        m_txtStars->setFontName(ui::GameFontManager::resolveFontName(ui::GameFontManager::NUMBER_FONT2));
        m_txtStars->setText(std::to_string(starNum));
    }
    // Hidden until the owner reports whether the award can be fetched.
    hideFetchButton(true);
    m_itemBgContent->flatten();
    if (m_btnOK)
        m_tap = m_btnOK->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickFetch(); });
}

std::shared_ptr<scene::DisplayObject> HeroBonusBarUI::getOtherComponent(const ui::LayoutChild& child)
{
    // Builds just the icon anchorage placeholders and returns null for any other child.
    if (child.childKind != ui::ChildKind::Placeholder || child.base != ui::LayoutBase::IconAnchorage)
        return nullptr;
    return ui::IconItemAnchorage::fromLayout(child);
}

// The flag means hide, so true makes the button invisible.
void HeroBonusBarUI::hideFetchButton(bool value)
{
    if (m_btnOK)
        m_btnOK->setVisible(!value);
}

void HeroBonusBarUI::fetched()
{
    hideFetchButton(true);
    // Made on the first call and kept, so repeated calls add no second stamp.
    if (!m_stamp) {
        m_stamp = ui::CommonAtlas::getCommonImage("fetched");
        // A missing frame draws blank; the row still knows it was fetched.
        if (!m_stamp)
            m_stamp = std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
        m_stamp->setName("fetchedStamp");
        m_stamp->setTouchable(false);
        // Right-aligned with a margin of 40: a row 1000 wide and a stamp 120 wide give x = 840.
        // The row's width is read before the stamp is added, so the stamp does not count in it.
        m_stamp->setX(width() - m_stamp->width() - STAMP_RIGHT);
        m_stamp->setY(STAMP_Y);
        addChild(m_stamp);
    }
    m_stamp->setVisible(true);
}

// The stamp may not exist yet, since a row that was never fetched has not made one.
void HeroBonusBarUI::notFetched(bool canFetch)
{
    if (m_stamp)
        m_stamp->setVisible(false);
    hideFetchButton(!canFetch);
}

void HeroBonusBarUI::onClickFetch()
{
    // Played before the checks, so a refused tap is heard too.
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    // Also keeps a negative count from wrapping to a huge value in the unsigned cast below.
    if (m_starNum <= 0)
        return;
    const game::ConditionResult result = game::ConditionManager::checkConditionMap(
        base::JSONUtil::getObject(m_model.specialAwardItem(m_starNum), {"awardCondition"}));
    // An unmet condition shows its own explanation, and nothing is sent.
    if (!result.result) {
        ui::MessageManager::showLiteMessage(result.failDetail);
        return;
    }
    auto request = std::make_shared<HeroGetAwardRequest>();
    request->stars = static_cast<std::uint32_t>(m_starNum);
    m_environment.send(std::move(request));
}

// Absent slots are left out, so the result can be shorter than ITEM_SLOTS and its indexes need not
// match theirs.
std::vector<ui::KvIconUIBase::SlotPtr> HeroBonusBarUI::getIconAnchorages() const
{
    std::vector<ui::KvIconUIBase::SlotPtr> slots;
    for (const auto& slot : m_itemList)
        if (slot)
            slots.push_back(slot);
    return slots;
}

void HeroBonusBarUI::destroy()
{
    // The tap handler captures a raw this, so it is dropped before the base is torn down.
    m_tap = {};
    KvListBarBase::destroy();
}

} // namespace kv::world
