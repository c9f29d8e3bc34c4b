/*
 * Fills a hero's portrait panel from the hero's config record. The constructor ties layout names
 * to fields, the parse callbacks sort the layout's objects into a back layer for scale-nine images
 * and a front layer for the rest, and onConstructed adds both layers to the panel. showData first
 * clears what the previous hero left, then builds the portrait and, in the detail mode, the rank
 * frame and item slots under merPoint. The front layer is flattened last, once its texts and icon
 * are set.
 */
#include "heroes/MercenaryImageUI.h"

#include "base/JSONUtil.h"
#include "engine/core/KvDisplay.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "scene/display/Image.h"
#include "scene/text/TextField.h"
#include "ui/icon/GameItemEnums.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/kit/WindowKit.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::heroes {

using base::JSONUtil;

MercenaryImageUI::MercenaryImageUI()
    : ui::KvUIBase(LAYOUT)
{
    member("merPoint", m_merPoint);
    member("txtName", m_txtName);
    member("txtSay", m_txtSay);
    member("merTypeImg", m_merTypeImg);
}

MercenaryImageUI::~MercenaryImageUI() = default;

ui::KvUIBase::DisplayObjectPtr MercenaryImageUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return nullptr;
}

void MercenaryImageUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // merPoint joins neither layer, so the portrait put under it later is not part of what m_bg2
    // flattens.
    if (!object || child.name == "merPoint")
        return;
    if (child.base == ui::LayoutBase::Scale9Image)
        m_bg->addChild(object);
    else
        m_bg2->addChild(object);
}

void MercenaryImageUI::onConstructed()
{
    m_bg->setTouchable(false);
    m_bg2->setTouchable(false);
    addChildAt(m_bg, 0);
    addChild(m_bg2);
    ui::WindowKit::setVisible({m_txtName.get(), m_txtSay.get(), m_merTypeImg.get()}, false);
}

// Also the first step of showData. The pointers are reset as well as disposed, because showData
// tests m_illustrationDisplay to learn whether the current hero has a portrait; a leftover one
// would earn a rank frame for the wrong hero.
void MercenaryImageUI::clearMercenaryShow()
{
    if (m_txtName)
        m_txtName->setText("");
    if (m_txtSay)
        m_txtSay->setText("");
    if (m_merTypeImg)
        m_merTypeImg->setTexture(ui::UITextureCache::emptyTexture());
    if (m_merPoint)
        m_merPoint->removeChildren(0, -1, true);
    m_anchorages.clear();
    for (auto* shown : {&m_imgBg, &m_illustrationRank}) {
        if (*shown)
            (*shown)->dispose();
        shown->reset();
    }
    if (m_illustrationDisplay)
        m_illustrationDisplay->dispose();
    m_illustrationDisplay.reset();
}

// The old hero is cleared before the config lookup, so an id without a config ends with the old
// portrait and texts gone rather than still showing.
void MercenaryImageUI::showData(std::string_view mId, std::string_view type)
{
    clearMercenaryShow();
    const base::JsonValue* config = game::MercenaryManager::getMercenaryConfig(mId);
    if (!config || !m_merPoint)
        return;
    // A portrait file name is the hero type; a type that is not a plain number names no file.
    const std::string portrait = JSONUtil::getStr(config, {"type"});
    // Type "12" loads mercenary/image/12.atf; an empty type, "12a" or "-1" loads nothing, and the
    // texts below are still filled.
    if (!portrait.empty() && portrait.find_first_not_of("0123456789") == std::string::npos) {
        auto texture = m_textureManager.createKvTexture("mercenary/image/" + portrait + ".atf", false, true);
        m_illustrationDisplay = std::make_shared<engine::KvDisplay>(texture);
        m_illustrationDisplay->setScaleX(PORTRAIT_SCALE_X);
        m_illustrationDisplay->setScaleY(PORTRAIT_SCALE_Y);
        m_merPoint->addChild(m_illustrationDisplay);
    }
    if (type == DETAIL_TYPE) {
        const std::int32_t rank = JSONUtil::getInt(config, {"rank"});
        // The frame needs both a portrait and a rank of at least 7; rank 6 gets none.
        if (m_illustrationDisplay && rank > 6) {
            m_illustrationRank =
                ui::WindowKit::image(DETAIL_RES, "rank" + std::to_string(ui::GameItemRank::getColorRank(rank)));
            m_merPoint->addChild(m_illustrationRank);
        }
        const base::JsonValue* ids = JSONUtil::getObject(config, {"recommendIds"});
        if (ids && ids->IsArray() && !ids->Empty()) {
            m_imgBg = ui::WindowKit::image(DETAIL_RES, "recommendBg");
            m_imgBg->setX(15);
            m_imgBg->setY(528);
            m_merPoint->addChild(m_imgBg);
            std::int32_t i = 0;
            for (const auto& id : ids->GetArray()) {
                // Slots are 100 wide at scale 0.42, so 42 on screen, and step by 50, which leaves
                // gaps of 8. With the background at x 15 they start at 73, 123, 173, and their top
                // is the background's lower edge.
                auto slot = std::make_shared<ui::IconItemAnchorage>(100, 100);
                slot->setName("anchorage" + std::to_string(i));
                slot->setScaleX(0.42);
                slot->setScaleY(0.42);
                slot->setAutoShowIconBg(true);
                slot->setAutoShowAnchorageBg(true);
                slot->setX(m_imgBg->x() + 58 + 50 * i);
                slot->setY(m_imgBg->y() + m_imgBg->height());
                // An id that is not a string, or that has no icon, still keeps its empty slot, so
                // the items after it hold their positions.
                if (id.IsString())
                    if (auto icon = game::GameItemManager::getGameItemIcon(id.GetString()))
                        slot->addIcon(icon);
                m_merPoint->addChild(slot);
                m_anchorages.push_back(slot);
                ++i;
            }
        }
    }
    if (m_txtName)
        m_txtName->setText(JSONUtil::getStr(config, {"name"}));
    if (m_txtSay)
        m_txtSay->setText(JSONUtil::getStr(config, {"introduction"}));
    if (m_merTypeImg) {
        const std::string_view kind =
            game::LateralityTypeList::getLateralityStr(JSONUtil::getInt(config, {"laterality"}));
        // An unknown laterality and a name missing from the common atlas both end in the empty
        // texture, which replaces the previous hero's icon.
        auto texture = kind.empty() ? nullptr : ui::CommonAtlas::getCommonTexture(kind);
        m_merTypeImg->setTexture(texture ? texture : ui::UITextureCache::emptyTexture());
    }
    // Comes after the texts and the icon are set, since a flattened layer shows the state it had
    // when it was flattened.
    m_bg2->flatten();
}

} // namespace kv::heroes
