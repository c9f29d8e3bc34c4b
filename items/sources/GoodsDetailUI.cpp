/*
 * Runs the pop-up that lists where an item can be obtained. Construction binds the layout's
 * members and gathers the static parts in one flattened sprite beneath the list and the back
 * button. showUI() empties the old content, puts in the icon, name and rows, and subscribes to the
 * back button, the mask and the list. Choosing an open row closes the pop-up, records the hero
 * screen's selection and then runs the row's macros. The recorded selection survives empty() and
 * is cleared by recoveryToInit().
 */
#include "items/sources/GoodsDetailUI.h"

#include "base/Debugger.h"
#include "engine/sound/GameSoundManager.h"
#include "game/item/GameItemManager.h"
#include "game/macro/ClientActionMacro.h"
#include "items/sources/GoodsDetailBar.h"
#include "items/sources/SourcesSurroundings.h"
#include "scene/display/Sprite.h"
#include "scene/touch/TouchEvent.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/KvIconUIBase.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvListChangeEvent.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {

using base::JSONUtil;

// The sprite is made here because onParseUIComponent() adds children to it without a null check.
GoodsDetailUI::GoodsDetailUI(std::shared_ptr<SourcesSurroundings> surroundings)
    : KvUIBase(LAYOUT)
    , m_surroundings(std::move(surroundings))
    , m_flteenSpr(std::make_shared<scene::Sprite>())
{
    member("nameText", m_nameText);
    member("getText", m_getText);
    member("getIcon", m_getIcon);
    member("goActMapPoint", m_goActMapPoint);
    member("buttonBack", m_buttonBack);
}

GoodsDetailUI::~GoodsDetailUI() = default;

ui::KvUIBase::DisplayObjectPtr GoodsDetailUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::IconAnchorage) {
        auto slot = ui::IconItemAnchorage::fromLayout(child);
        slot->setScaleX(ICON_SCALE);
        slot->setScaleY(ICON_SCALE);
        return slot;
    }
    return ui::CommonComponentManager::getCommonCompenent(child);
}

// The two excluded children must stay outside the sprite: it is made untouchable and flattened,
// while they carry the live list and the button that takes taps.
void GoodsDetailUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (object && child.name != "goActMapPoint" && child.name != "buttonBack")
        m_flteenSpr->addChild(object);
}

void GoodsDetailUI::onConstructed()
{
    if (m_getText)
        m_getText->setText(ui::DiversityManager::getString("goodsDetailUI", "getText"));
    if (m_buttonBack)
        m_buttonBack->setLabel(ui::DiversityManager::getString("goodsDetailUI", "back"));
    ui::LayoutSettings settings;
    settings.layoutAlignVertical = true;
    settings.gap = LIST_GAP;
    m_goodsList = std::make_shared<ui::KvCommonList>(nullptr, LIST_WIDTH, LIST_HEIGHT, settings);
    if (m_goActMapPoint)
        m_goActMapPoint->addChild(m_goodsList);
    m_flteenSpr->setTouchable(false);
    // Index 0 puts the static parts behind the list and the button.
    addChildAt(m_flteenSpr, 0);
    m_flteenSpr->flatten();
}

// A null icon plays the opening sound but leaves the present content as it was.
void GoodsDetailUI::showUI(const std::shared_ptr<ui::IconItem>& icon)
{
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES);
    if (!icon)
        return;
    // Emptying first keeps a second call from stacking its rows on those of the first.
    empty();
    auto fresh = game::GameItemManager::getGameItemIcon(icon->itemCode());
    const base::JsonValue* ways =
        JSONUtil::getObject(game::GameItemManager::getItemConfig(icon->itemCode()), {"getWay"});
    if (!fresh || !ways || !ways->IsArray())
        return;
    if (m_getIcon)
        m_getIcon->addIcon(fresh);
    if (m_nameText)
        m_nameText->setText(fresh->tipsNameText());
    // The slot and the name sit inside the sprite flattened by onConstructed() and have changed
    // since, so it is flattened again.
    m_flteenSpr->flatten();
    if (m_buttonBack)
        m_backTap = m_buttonBack->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { close(); });
    if (scene::DisplayObject* mask = popUpBG())
        m_maskTouch = mask->subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) { onClickMask(event); });
    for (const auto& entry : ways->GetArray())
        if (entry.IsObject())
            m_goodsList->addItem(GoodsDetailBar::create(entry));
    // Listening starts after the rows are in, so a change event raised while filling the list
    // cannot count as the player's choice.
    m_listChange =
        m_goodsList->subscribe(ui::KvListChangeEvent::CHANGE, [this](scene::Event&) { onSelectGoodsDetailBar(); });
}

// The order matters: everything needed from the row and the hero screen is read first, then the
// pop-up is closed and emptied, and the macros run last, on local copies.
void GoodsDetailUI::onSelectGoodsDetailBar()
{
    auto bar = std::dynamic_pointer_cast<GoodsDetailBar>(m_goodsList->currentItem());
    if (!bar)
        return;
    if (!bar->isJion()) {
        ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("goodsDetailUI", "notJoinText"));
        return;
    }
    // The row's lines are content: each runs through the macro interpreter's own checks, one at a time.
    std::vector<std::string> macros;
    if (const base::JsonValue* lines = JSONUtil::getObject(&bar->obj(), {"clientMacro"}); lines && lines->IsArray())
        for (const auto& line : lines->GetArray())
            macros.push_back(JSONUtil::toText(line));
    // What the hero screen has selected, read before its macros may close it.
    const auto selected = m_surroundings ? m_surroundings->selectedEquipment() : std::nullopt;
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES);
    ui::KvUIManager::closeUI(REG_UI_NAME);
    // Dropped before the list is cleared, so a change event raised by clearing cannot enter this
    // method again.
    m_listChange = {};
    m_backTap = {};
    m_goodsList->clearAll(true);
    m_isSelect = true;
    if (selected) {
        m_currentIconRuleId = selected->ruleId;
        m_currentMerId = selected->heroId;
    }
    // A refused line is only logged; the lines after it still run.
    for (const std::string& line : macros)
        if (!game::ClientActionMacro::doClientActionMacro(line, game::MacroSource::Server))
            base::Debugger::log("GoodsDetailUI: the source's macro \"" + line + "\" was refused");
}

// Assigning an empty subscription ends the old one. The selection fields are left alone, so they
// can still be read after the pop-up has closed.
void GoodsDetailUI::empty()
{
    m_listChange = {};
    m_backTap = {};
    m_maskTouch = {};
    if (m_goodsList)
        m_goodsList->clearAll(true);
    if (m_getIcon)
        m_getIcon->clearIcon(true);
}

void GoodsDetailUI::close()
{
    empty();
    ui::KvUIManager::closeUI(REG_UI_NAME);
}

// Only a touch that ends on the mask closes the pop-up; other phases and other event types are
// ignored.
void GoodsDetailUI::onClickMask(scene::Event& event)
{
    auto* touch = dynamic_cast<scene::TouchEvent*>(&event);
    scene::DisplayObject* mask = popUpBG();
    if (!touch || !mask || !touch->getTouch(mask, scene::TouchPhase::ENDED))
        return;
    ui::KvUIManager::closeUI(REG_UI_NAME);
    empty();
}

// Goes further than empty() by also forgetting the recorded hero, rule and selection flag.
void GoodsDetailUI::recoveryToInit()
{
    empty();
    m_isSelect = false;
    m_currentIconRuleId = 0;
    m_currentMerId.clear();
}

} // namespace kv::items
