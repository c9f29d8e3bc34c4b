/*
 * Sets up the screen that upgrades or evolves an item, and handles its opening, closing and
 * clearing. The constructor binds layout children to members, the parse hooks create them and
 * gather them in m_allContentSprite, and onConstructed fills in textures, the star and the
 * experience bar before wiring the buttons. Server answers are listened to only between onShowUI
 * and onCloseUI. m_isAssembling blocks the back button, and a delayed guard leaves the screen if
 * the flag is still set when it fires. clearContent returns the screen to its empty upgrade state.
 */
#include "items/assemble/AssembleUI.h"

#include <algorithm>
#include <cmath>

#include "base/JSONUtil.h"
#include "base/Numbers.h"
#include "engine/basic/KvEng.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "items/BagUI.h"
#include "items/assemble/AssembleManager.h"
#include "items/assemble/AssembleUIInternal.h"
#include "items/assemble/MaterialFeed.h"
#include "items/equip/EquipUI.h"
#include "net/GameClient.h"
#include "net/messages/bag/assemble.h"
#include "net/messages/bag/items.h"
#include "net/messages/bag/playerUpgrade.h"
#include "net/messages/records/items.h"
#include "net/messages/records/player.h"
#include "platform/EventLoop.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/textures/Texture.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/kit/SlideTween.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"
#include "ui/tips/GameTipsUI.h"
#include "ui/widgets/GameNumberTips.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::items {

using base::JSONUtil;
using namespace net::messages;

AssembleUI::AssembleUI(AssembleManager& rules, net::GameClient* client)
    : ui::IconItemUIBase(LAYOUT)
    , m_rules(rules)
    , m_client(client)
    , m_allContentSprite(std::make_shared<scene::Sprite>())
{
    // The child names are built from the index, from MaterialItem0 upwards, so the layout has to
    // number its slots and count texts from 0 in the same way. Later code checks these members for
    // null before using them.
    for (std::size_t i = 0; i < MATERIAL_SLOTS; ++i) {
        member("MaterialItem" + std::to_string(i), m_materialArr[i]);
        member("needMateria" + std::to_string(i), m_needMateriaTexts[i]);
        member("haveMateria" + std::to_string(i), m_haveMateriaTexts[i]);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        member("BaseItem" + std::to_string(i), m_bassArr[i]);
        member("needBass" + std::to_string(i), m_needBassTexts[i]);
        member("haveBass" + std::to_string(i), m_haveBassTexts[i]);
    }
    member("MainTargetItem", m_mainTargetItem);
    member("noticeTxt", m_noticeTxt);
    member("costCoinTxt", m_costCoinTxt);
    member("luckyCoinTxt", m_luckyCoinTxt);
    member("coinTxt", m_coinTxt);
    member("actLevelText", m_actLevelText);
    member("actLevelTextTo", m_actLevelTextTo);
    member("levelNameTxt", m_levelNameTxt);
    member("txtCurrAttr", m_txtCurrAttr);
    member("txtCurrAttrTo", m_txtCurrAttrTo);
    member("pointBg", m_pointBg);
    member("pointmaterialBg", m_pointmaterialBg);
    member("pointBarBg", m_pointBarBg);
    member("pointBar", m_pointBar);
    member("pointBar1", m_pointBar1);
    member("pointCostCoin", m_pointCostCoin);
    member("actLevelTextJT", m_actLevelTextJT);
    member("effectCenterPoint", m_effectCenterPoint);
    member("effectLeftPoint", m_effectLeftPoint);
    member("effectRightPoint", m_effectRightPoint);
    member("effectSuccessPoint", m_effectSuccessPoint);
    member("topFunctionPoint", m_topFunctionPoint);
    member("commonButtonBack", m_commonButtonBack);
    member("buttonEvolve", m_buttonEvolve);
    member("buttonUpgrade", m_buttonUpgrade);
}

AssembleUI::~AssembleUI()
{
    // Delayed calls and tweens run on the shared UI juggler, not on this screen, so whatever may
    // still be running is taken off before the members go.
    for (auto* call : {&m_dell, &m_timeOut})
        if (*call)
            ui::WindowKit::stopOnUiJuggler(*call);
    if (m_infoUITween)
        ui::WindowKit::stopOnUiJuggler(m_infoUITween);
    if (m_currStarTween)
        ui::WindowKit::stopOnUiJuggler(m_currStarTween);
    if (m_bar)
        m_bar->stop();
}

// Works only once a shared_ptr owns the screen, so it must not be called from the constructor;
// onConstructed is the first place here that uses it.
std::shared_ptr<AssembleUI> AssembleUI::self() { return std::static_pointer_cast<AssembleUI>(shared_from_this()); }

ui::KvUIBase::DisplayObjectPtr AssembleUI::getOtherComponent(const ui::LayoutChild& child)
{
    // The name decides the atlas: a button whose name starts with \"common\" is cut from the
    // shared atlas, any other from this screen's own.
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::ImageButton)
        return child.name.starts_with("common") ? ui::WindowKit::childImageButton(ui::CommonAtlas::UI_RES, child)
                                                : ui::WindowKit::childImageButton(UI_RES, child);
    if (child.childKind == ui::ChildKind::LocationPoint) {
        // Points named \"point...\" become images with an empty texture, which onConstructed gives
        // frames for the backgrounds and bars. They ignore touches so as not to take them from
        // what lies beneath.
        if (child.name.starts_with("point")) {
            auto image = std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
            image->setTouchable(false);
            return image;
        }
        // These become empty sprites, which serve as places to hang content on. A location point
        // with any other name falls through to the checks below and in the end to the base class.
        if (child.name.starts_with("effect") || child.name == "topFunctionPoint")
            return std::make_shared<scene::Sprite>();
    }
    if (child.base == ui::LayoutBase::Image && child.kind == "UIImage")
        return ui::WindowKit::childImage(UI_RES, child, ui::WindowKit::Size::Frame);
    return IconItemUIBase::getOtherComponent(child);
}

void AssembleUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (auto slot = std::dynamic_pointer_cast<ui::IconItemAnchorage>(object)) {
        m_iconAnchorList.push_back(slot);
        // The product is drawn at full size and the other slots at 0.6. The comparison is by
        // layout name, so renaming that child would shrink the product.
        const double s = child.name == "MainTargetItem" ? 1.0 : 0.6;
        slot->setScaleX(s);
        slot->setScaleY(s);
    }
    IconItemUIBase::onParseUIComponent(child, object);
    // Adding the part here, after the base class has handled it, gathers the layout under one
    // sprite, so that onShowUI can slide the whole content by moving that sprite alone.
    if (object)
        m_allContentSprite->addChild(object);
}

void AssembleUI::onConstructed()
{
    setName(std::string(REG_UI_NAME));
    addChild(m_allContentSprite);
    if (m_commonButtonBack) {
        const scene::Rectangle& view = ui::KvUIManager::uiView();
        const engine::KvEng& eng = engine::KvEng::instance();
        // Moves the button by half the difference between the view and the scene, out to the
        // corner of a larger view. With a view 1200 wide and a scene 1000 wide it goes 100 to the
        // left.
        m_commonButtonBack->setX(m_commonButtonBack->x() - (view.width - eng.sceneWidth()) / 2);
        m_commonButtonBack->setY(m_commonButtonBack->y() - (view.height - eng.sceneHeight()) / 2);
    }
    assemble_ui::setFrame(m_pointBg, "bg");
    assemble_ui::setFrame(m_pointmaterialBg, "materailBg");
    if (m_effectCenterPoint) {
        m_effectCenterPoint->setScaleX(0.8);
        m_effectCenterPoint->setScaleY(0.8);
    }
    // The bar textures are kept in members because the fill is redrawn from the full texture at
    // each step of the bar, not from what the image shows at that moment.
    m_barTexture = assemble_ui::frame("bar");
    m_bar1Texture = assemble_ui::frame("bar1");
    assemble_ui::setFrame(m_pointBarBg, "barBg");
    assemble_ui::setFrame(m_pointBar, "bar");
    assemble_ui::setFrame(m_pointBar1, "bar1");
    assemble_ui::setText(m_levelNameTxt, assemble_ui::str("Common", "levelLabel"));
    for (const auto& field : {m_txtCurrAttr, m_txtCurrAttrTo})
        if (field)
            field->setAutoScale(true);
    for (std::size_t i = 0; i < 2; ++i) {
        if (m_bassArr[i])
            m_bassArr[i]->setVisible(false);
        assemble_ui::showText(m_needBassTexts[i], false);
        assemble_ui::showText(m_haveBassTexts[i], false);
        // onParseUIComponent put every slot into this list, so the two base slots, hidden here,
        // are taken out again. Anything that walks the list then no longer meets them.
        std::erase(m_iconAnchorList, std::static_pointer_cast<ui::UIIconAnchorage>(m_bassArr[i]));
    }
    if (auto star = ui::CommonAtlas::getCommonTexture("star")) {
        m_currStarPoint = std::make_shared<scene::Image>(star);
        // The pivot is the star's centre, rounded down to whole pixels, so that the pulse grows
        // evenly around it: a star 25 wide gets 12.
        m_currStarPoint->setPivotX(std::floor(star->width() / 2));
        m_currStarPoint->setPivotY(std::floor(star->height() / 2));
        m_currStarPoint->setAlpha(0.8);
        m_currStarPoint->setTouchable(false);
        // The tween is only prepared here, not started. It grows the star to 1.8 while fading it
        // from 0.8 to 0.4, and reverse makes it run back the same way.
        m_currStarTween = std::make_shared<scene::Tween>(m_currStarPoint, 0.6, scene::Transitions::LINEAR);
        m_currStarTween->setReverse(true);
        m_currStarTween->setRepeatCount(0);
        m_currStarTween->scaleTo(1.8);
        m_currStarTween->fadeTo(0.4);
    }
    // The screen owns m_bar and m_bar owns these callbacks. A strong pointer in them would close a
    // circle and neither would ever be freed.
    std::weak_ptr<AssembleUI> weak = self();
    m_bar = std::make_shared<ExpBarLegs>(
        LEG_SECONDS,
        [weak](std::int32_t p) {
            if (auto ui = weak.lock()) {
                // The fill last drawn is remembered in m_barFill, so the member and the picture
                // change together.
                ui->m_barFill = p;
                MaterialFeed::drawFill(ui->m_pointBar.get(), ui->m_barTexture, p);
            }
        },
        [weak] {
            auto ui = weak.lock();
            if (!ui)
                return;
            // Both effects are placed by fixed offsets from the part they belong to, 50 and 50
            // into the product slot and 100 and 10 into the bar, so moving either part in the
            // layout moves its effect too.
            if (ui->m_mainTargetItem)
                ui::KvUIManager::showUIEffect(ITEM_LEVEL_UP_CODE,
                                              static_cast<std::int32_t>(ui->m_mainTargetItem->x() + 50),
                                              static_cast<std::int32_t>(ui->m_mainTargetItem->y() + 50), ui.get(), 1);
            if (ui->m_pointBar)
                ui::KvUIManager::showUIEffect(BAR_DONE_CODE, static_cast<std::int32_t>(ui->m_pointBar->x() + 100),
                                              static_cast<std::int32_t>(ui->m_pointBar->y() + 10), ui.get(), 1);
        });
    addListener();
    // Comes last because it works on what was built above: it stops the star's tween, hides the
    // count texts and chooses which button shows.
    clearContent();
}

void AssembleUI::addListener()
{
    // The subscriptions are kept in members and their handlers capture this, so they must not
    // outlive the screen.
    if (m_commonButtonBack)
        m_backTap = m_commonButtonBack->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickBack(); });
    if (m_buttonUpgrade)
        m_upgradeTap = m_buttonUpgrade->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickUpgrade(); });
    if (m_buttonEvolve)
        m_evolveTap = m_buttonEvolve->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickAssemble(); });
}

void AssembleUI::onShowUI()
{
    IconItemUIBase::onShowUI();
    if (m_client) {
        m_assembleAnswer =
            m_client->on<AssembleItemAnswer>([this](const AssembleItemAnswer& a) { onAssembleNotify(a); });
        m_upgradeAnswer = m_client->on<ItemUpgradeAnswer>([this](const ItemUpgradeAnswer&) { onUpgradeNotify(); });
    }
    assemble_ui::setText(m_noticeTxt, "");
    // The content is put at its starting height before the slide begins; without this a second
    // opening would start from where the last slide ended.
    m_allContentSprite->setY(SLIDE_FROM);
    ui::slideTo(m_infoUITween, m_allContentSprite, SLIDE_TIME, 0, 0);
}

void AssembleUI::onCloseUI()
{
    m_assembleAnswer = {};
    m_upgradeAnswer = {};
    // The guard call may still be waiting on the juggler after a close. With the flag down it does
    // nothing when it fires, so it need not be stopped here.
    m_isAssembling = false;
    IconItemUIBase::onCloseUI();
}

EquipUI* AssembleUI::equipScreen() const
{
    // The result is null both when no such screen is registered and when the registered one has
    // another type, so callers must check it.
    return dynamic_cast<EquipUI*>(ui::KvUIManager::getRegedUIInstance(EquipUI::REG_UI_NAME).get());
}

// Without an equipment screen the owner is the player's role.
std::string AssembleUI::ownerId() const
{
    // A screen that is present but has no hero chosen also falls through to the player. With no
    // local player either, the owner is an empty string.
    if (EquipUI* screen = equipScreen(); screen && !screen->currentMerID().empty())
        return screen->currentMerID();
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    return player ? player->playerId : std::string();
}

void AssembleUI::setPlayerInfo()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    // The names can mislead: the lucky coin text shows money and the coin text shows gold. In the
    // rules, costCoin is checked against the first and costGold against the second.
    assemble_ui::setText(m_luckyCoinTxt, player ? std::to_string(player->money) : "0");
    assemble_ui::setText(m_coinTxt, player ? std::to_string(player->gold) : "0");
}

std::shared_ptr<ui::IconItem> AssembleUI::productIcon(std::string_view code, const ItemInfoPtr& info)
{
    auto icon = std::dynamic_pointer_cast<ui::IconItem>(game::GameItemManager::getGameItemIcon(code, info, false));
    if (!icon)
        return nullptr;
    // The icon's own stars are removed first, since a row with the item's maximum star count is
    // added below and the two would otherwise overlap.
    icon->clearStar();
    const base::JsonValue* config = game::GameItemManager::getItemConfig(code);
    const std::int32_t stars = JSONUtil::getInt(config, {"starNum"});
    const std::int32_t maxStars = JSONUtil::getInt(config, {"properties", "maxStarNum"});
    std::shared_ptr<ui::StarBarUI> row;
    if (EquipUI* screen = equipScreen())
        row = screen->setStar(stars, maxStars, 0.7, true, false, 1);
    else {
        // Without the equipment screen the row is built the same way here.
        row = std::make_shared<ui::StarBarUI>(std::max(0, maxStars), 1, false, 0.7);
        row->refreshStarShow(std::min(stars, 5), false);
    }
    if (row) {
        // Centres the row on x 50 in whole pixels and rests its lower edge on y 100. A row 71.5
        // wide and 20 high is cut to 71, half of which rounds down to 35, giving x 15 and y 80.
        row->setX(50 - std::floor(std::trunc(row->width()) / 2));
        row->setY(100 - row->height());
        icon->addChild(row);
    }
    return icon;
}

std::int32_t AssembleUI::attrSum(const std::string& code, std::int32_t level) const
{
    const base::JsonValue* attrs =
        JSONUtil::getObject(game::GameItemManager::getItemConfig(code), {"properties", "baseAttr"});
    std::int32_t sum = 0;
    // The sum is truncated after each attribute, not once at the end. Values of 10.6 and 5.7 give
    // 10 and then 15, where adding first would give 16. Without a baseAttr array the result is 0.
    if (attrs && attrs->IsArray())
        for (const auto& entry : attrs->GetArray())
            if (entry.IsObject())
                sum = base::toInt32(std::trunc(sum + game::GameItemManager::getItemUpgradeAttrValue(
                                                         code, JSONUtil::getInt(&entry, {"attr"}), level)));
    return sum;
}

// --- the request guard ----------------------------------------------------------------------------------------------

void AssembleUI::armGuard()
{
    // The earlier call is stopped first, so at most one guard is pending and a new request gets
    // the full GUARD_SECONDS, not the rest of the old wait.
    if (m_dell)
        ui::WindowKit::stopOnUiJuggler(m_dell);
    m_dell = std::make_shared<scene::DelayedCall>(scene::AnimationCallback::bind(self(), &AssembleUI::assembling),
                                                  GUARD_SECONDS);
    ui::WindowKit::startOnUiJuggler(m_dell);
}

void AssembleUI::assembling()
{
    // Runs when the guard time is up. If the flag was lowered in the meantime nothing happens;
    // otherwise it calls leave directly, because onClickBack would refuse while the flag is set.
    if (m_isAssembling)
        leave();
}

void AssembleUI::onClickBack()
{
    if (m_isAssembling)
        return;
    leave();
}

void AssembleUI::leave()
{
    ui::KvUIManager::closeUI(self(), false, true, false);
    assemble_ui::play(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
    // The previous screen is opened after this one is closed, and only if a name was set; with an
    // empty name the screen just closes.
    if (!m_backUIName.empty())
        ui::KvUIManager::showUI(m_backUIName);
    clearContent();
}

// --- clearing -----------------------------------------------------------------------------------------------------

void AssembleUI::clearContent()
{
    // Resets what belongs to the chosen item and its materials. m_isAssembling and m_backUIName
    // are not touched, so clearing neither ends a running request nor forgets the screen to go
    // back to.
    m_maxLevel = 0;
    m_tally.totalExp = 0;
    m_currentLevel = 0;
    m_tally.units = 0;
    m_expLibId.clear();
    m_equipId.clear();
    clearMaterials();
    clearBassItems();
    assemble_ui::setText(m_actLevelText, "");
    assemble_ui::setText(m_actLevelTextTo, "");
    assemble_ui::setText(m_txtCurrAttr, "");
    assemble_ui::setText(m_txtCurrAttrTo, "");
    if (m_mainTargetItem)
        m_mainTargetItem->clearIcon(true);
    m_tally.ids.clear();
    m_tally.codes.clear();
    m_upgradeItems.clear();
    m_bassItems.clear();
    m_materialItems.clear();
    // The empty state is the upgrade view: upgrade button and bar shown, evolve button hidden.
    // Code that wants the evolve view has to switch these after clearing, not before.
    if (m_buttonUpgrade)
        m_buttonUpgrade->setVisible(true);
    if (m_buttonEvolve)
        m_buttonEvolve->setVisible(false);
    ui::WindowKit::setVisible({m_pointBar.get(), m_pointBarBg.get(), m_pointBar1.get()}, true);
    m_matchAssembleItems = true;
    m_unmatchItem.clear();
    if (m_topStars) {
        m_topStars->removeFromParent(true);
        m_topStars.reset();
    }
    // Unlike the row of top stars, which is dropped, the pulsing star and its tween are built once
    // in onConstructed. They are only taken off the display and the juggler, so that they can be
    // used again.
    if (m_currStarPoint)
        m_currStarPoint->removeFromParent();
    if (m_currStarTween)
        ui::WindowKit::stopOnUiJuggler(m_currStarTween);
}

void AssembleUI::clearMaterials()
{
    // Slots without an icon are skipped, but the count texts below are emptied and hidden for
    // every index, whether or not its slot held anything.
    for (const auto& slot : m_materialArr)
        if (slot && slot->uiIcon()) {
            slot->setIsSelected(false);
            slot->setUserData(std::int64_t{0});
            slot->clearIcon(true);
        }
    for (std::size_t i = 0; i < MATERIAL_SLOTS; ++i) {
        assemble_ui::setText(m_needMateriaTexts[i], "");
        assemble_ui::setText(m_haveMateriaTexts[i], "");
        assemble_ui::showText(m_needMateriaTexts[i], false);
        assemble_ui::showText(m_haveMateriaTexts[i], false);
    }
}

void AssembleUI::clearBassItems()
{
    for (const auto& slot : m_bassArr)
        if (slot && slot->uiIcon()) {
            slot->setIsSelected(false);
            slot->setUserData(std::int64_t{0});
            slot->clearIcon(true);
        }
    for (std::size_t i = 0; i < 2; ++i) {
        assemble_ui::setText(m_needBassTexts[i], "");
        assemble_ui::setText(m_haveBassTexts[i], "");
        assemble_ui::showText(m_needBassTexts[i], false);
        assemble_ui::showText(m_haveBassTexts[i], false);
    }
}

std::string AssembleUI::text(std::string_view child) const
{
    // The const_cast is there because find is called on a non-const screen; nothing is changed. A
    // missing field and an empty one both give an empty string, so the caller cannot tell them
    // apart.
    if (auto* field = const_cast<AssembleUI*>(this)->find<scene::TextField>(child))
        return field->text();
    return {};
}

} // namespace kv::items
