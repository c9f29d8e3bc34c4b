/*
 * Builds one row of the item-source list from a JSON entry and decides whether the player may use
 * it. create() runs build(), which lays out the children, fills the texts and the picture, then
 * compares the entry's stage with the campaign's opened progress. A locked row gets a dark mask
 * and stops there; a reachable one schedules a delayed flatten on the UI juggler. The handle of
 * that pending call is shared state: delayFlatten(), destroy() and the destructor all deal with
 * it.
 */
#include "items/sources/GoodsDetailBar.h"

#include "engine/core/JugglerManager.h"
#include "game/item/GameItemManager.h"
#include "game/map/ActMapManager.h"
#include "kit/Scale9Image.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIBase.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/KvIconUIBase.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/texture/UITextureCache.h"

namespace kv::items {

using base::JSONUtil;

// build() runs only once a shared_ptr owns the row, because it calls weak_from_this(), which would
// be empty inside the constructor.
std::shared_ptr<GoodsDetailBar> GoodsDetailBar::create(const base::JsonValue& entry)
{
    std::shared_ptr<GoodsDetailBar> bar(new GoodsDetailBar());
    bar->build(entry);
    return bar;
}

GoodsDetailBar::~GoodsDetailBar()
{
    if (m_flattenCall)
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            juggler->remove(m_flattenCall);
}

// Areas compare first, positions only within the same area. With oa 2 and ol 3, the stages (2, 3)
// and (1, 9) are open, while (2, 4) and (3, 0) are not.
bool GoodsDetailBar::reachable(std::int32_t a, std::int32_t l, std::int32_t oa, std::int32_t ol)
{
    return oa > a || (oa == a && ol >= l);
}

void GoodsDetailBar::build(const base::JsonValue& entry)
{
    m_obj.copyFrom(entry);
    // The names must be registered before the layout is parsed, since parsing fills these
    // pointers; they are checked for null before each use below.
    m_members.add("areaText", m_areaText);
    m_members.add("actText", m_actText);
    m_members.add("areaImagePoint", m_areaImagePoint);
    m_members.add("barBgImage", m_barBgImage);
    const auto layout = ui::LayoutLibrary::get(LAYOUT);
    ui::KvUIBase::parseUISprite(layout.get(), *this, &m_members, [](const ui::LayoutChild& child) {
        if (child.childKind == ui::ChildKind::LocationPoint)
            return std::shared_ptr<scene::DisplayObject>(std::make_shared<scene::Sprite>());
        if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::IconAnchorage) {
            auto slot = ui::IconItemAnchorage::fromLayout(child);
            return std::shared_ptr<scene::DisplayObject>(slot);
        }
        if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::Image) {
            auto texture = ui::UITextureCache::getSubUITextureByRes(
                PICTURE_RES, ui::KvUIImageBase::of(child).imageName.value_or(""));
            return std::shared_ptr<scene::DisplayObject>(
                std::make_shared<scene::Image>(texture ? texture : ui::UITextureCache::emptyTexture()));
        }
        return ui::CommonComponentManager::getCommonCompenent(child);
    });
    if (m_areaText)
        m_areaText->setText(JSONUtil::getStr(&m_obj, {"title1"}));
    if (m_actText)
        m_actText->setText(JSONUtil::getStr(&m_obj, {"title2"}));
    const std::string picture = JSONUtil::getStr(&m_obj, {"otherIcon"});
    if (auto icon = game::GameItemManager::getGameItemIcon(picture)) {
        icon->setIconTextureByFrameUrd(picture);
        icon->setTouchable(false);
        if (m_areaImagePoint)
            m_areaImagePoint->addChild(icon);
    }
    const std::string areaCode = JSONUtil::getStr(&m_obj, {"areaCode"});
    // A row answers to its stage's code, as the world map's rows of the same stages do.
    setName(areaCode);
    const game::CampaignModel* campaign = game::ActMapManager::model();
    // Without the campaign's model no stage is known to be open.
    if (campaign) {
        const std::int32_t a = campaign->getAreaIndexByLevelEliteMapCode(areaCode);
        const std::int32_t l = campaign->getLevelEliteMapAtAreaIndex(areaCode);
        // The a >= 0 test is needed because reachable() alone would accept a negative area: with a
        // = -1 and oa = 0 it answers true.
        m_isJion = a >= 0 && reachable(a, l, campaign->openEliteAreaIndex(), campaign->openEliteActIndex());
    }
    if (!m_isJion) {
        if (auto textures = ui::CommonComponentManager::getScale9Textures("9s_3")) {
            m_maks = std::make_shared<kit::Scale9Image>(textures, 1);
            m_maks->setTouchable(false);
            m_maks->setColor(0);
            m_maks->setAlpha(MASK_ALPHA);
            // Without a background the mask keeps its own position and size; with one 60 high it
            // becomes 64 high.
            if (m_barBgImage) {
                m_maks->setX(m_barBgImage->x());
                m_maks->setY(m_barBgImage->y());
                m_maks->setWidth(m_barBgImage->width());
                m_maks->setHeight(m_barBgImage->height() + MASK_EXTRA_HEIGHT);
            }
            addChild(m_maks);
        }
        return;
    }
    // The callback waits in the juggler, so it captures a weak pointer; a strong one would keep a
    // discarded row alive until the call fires.
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        m_flattenCall = juggler->delayCall(
            [weak] {
                if (auto self = std::static_pointer_cast<GoodsDetailBar>(weak.lock()))
                    self->delayFlatten();
            },
            FLATTEN_DELAY);
}

void GoodsDetailBar::delayFlatten()
{
    // The call has fired, so its handle is dropped and destroy() finds nothing to remove.
    m_flattenCall.reset();
    flatten();
}

void GoodsDetailBar::destroy()
{
    if (m_flattenCall)
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            juggler->remove(m_flattenCall);
    // With the handle cleared, the destructor does not remove the call a second time.
    m_flattenCall.reset();
    KvListBarBase::destroy();
}

} // namespace kv::items
