/*
 * Shows the equipment of one owner at a time, the player's role or a hero, and keeps that display
 * in step with server notifications. Showing the window builds the owner bars and selects the
 * first one; a selection either displays the owner at once or, when a hero's equipment is not held
 * yet, requests it and waits for the notification. A display runs in a fixed order: figures, model
 * and title, then the slots and the rank-up-all state, then the information panel. The shown
 * owner, the awaited owner and the slot tapped last are the state these steps share, and closing
 * the window clears all three. The constructor binds layout children by name, so onConstructed can
 * work on them only after the layout is parsed.
 */
#include "items/equip/EquipUI.h"
#include "items/equip/EquipUIInternal.h"

#include <algorithm>

#include "base/JSONUtil.h"
#include "base/StringUtil.h"
#include "engine/core/JugglerManager.h"
#include "engine/core/KvActDirDisplay.h"
#include "game/hero/FullAttrTypeList.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/map/GameRole.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "items/BagUI.h"
#include "items/equip/EquipMerIconBar.h"
#include "items/equip/EquipScreenSurroundings.h"
#include "items/equip/EquipUpInfoUI.h"
#include "items/equip/EquipmentKind.h"
#include "items/equip/PlayerEquipmentManager.h"
#include "items/equip/UpgradeScan.h"
#include "net/GameClient.h"
#include "net/messages/bag/equip.h"
#include "net/messages/bag/items.h"
#include "net/messages/login/player.h"
#include "net/messages/records/items.h"
#include "net/messages/records/mercenary.h"
#include "net/messages/records/player.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/icon/UIIconItemBase.h"
#include "ui/kit/SlideTween.h"
#include "ui/layout/LayoutChild.h"
#include "ui/list/KvCommonList.h"
#include "ui/list/KvListChangeEvent.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/tips/TouchTipsManager.h"
#include "ui/widgets/PlayerShowBoothBox.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::items {

using base::JSONUtil;
using namespace net::messages;

namespace {

// A text field the layout does not provide stays null, so callers can set every figure without
// testing each field.
void setText(const std::shared_ptr<ui::KvTextField>& field, const std::string& text)
{
    if (field)
        field->setText(text);
}

// Looks a frame up in this screen's own atlas. It is a plain function so that its address can also
// be handed to the default slot images.
std::shared_ptr<scene::Texture> equipFrame(std::string_view name)
{
    return ui::WindowKit::frame(EquipUI::UI_RES, name);
}

} // namespace

// The model and the surroundings are kept as references and must outlive the screen, while the
// client may be null. Both sprites are created here because parsing the layout already moves
// children into m_flateenSprite.
EquipUI::EquipUI(PlayerEquipmentManager& model, EquipScreenSurroundings& surroundings, net::GameClient* client)
    : ui::IconItemUIBase(LAYOUT)
    , m_model(model)
    , m_env(surroundings)
    , m_client(client)
    , m_infoSprite(std::make_shared<scene::Sprite>())
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    member("txtLevelBG_", m_txtLevelBG);
    member("txtNameBG_", m_txtNameBG);
    member("txtHp", m_txtHp);
    member("txtAttack", m_txtAttack);
    member("txtDefense", m_txtDefense);
    member("txt_Hpbg", m_txtHpbg);
    member("txt_Attackbg", m_txtAttackbg);
    member("txt_Defensebg", m_txtDefensebg);
    member("txt_appellationBG_", m_txtAppellation);
    member("appellationPoint", m_appellationPoint);
    member("pointMercenaryModel", m_pointMercenaryModel);
    member("pointMerList", m_pointMerList);
    member("equipBG_", m_equipBG);
    member("equipAllUp", m_equipAllUp);
    member("buttonBack", m_buttonBack);
    member("buttonDeatil", m_buttonDeatil);
    member("buttongrowup", m_buttongrowup);
    // Slot i is bound to the layout name in SLOTS[i], so the order of that table also fixes the
    // order of m_slots.
    for (std::size_t i = 0; i < SLOTS.size(); ++i)
        member(SLOTS[i].second, m_slots[i]);
}

EquipUI::~EquipUI()
{
    stopGlow();
    // Delayed calls run on the UI juggler and not on the screen, so they have to be taken off it
    // before the screen goes. A pointer can be empty here, as m_rankUpCall is after onCloseUI.
    for (auto* call : {&m_checkEquipUpgradeCaller, &m_rankUpCall, &m_comparisonCall})
        if (*call)
            ui::WindowKit::stopOnUiJuggler(*call);
    // The registered tip text is a callback that uses this screen, so it must not stay registered
    // once the screen is destroyed.
    if (m_buttonDeatil)
        ui::TouchTipsManager::unregTouchTips(m_buttonDeatil.get());
}

// Builds the children this window treats in its own way and leaves the others to the base class.
ui::KvUIBase::DisplayObjectPtr EquipUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(UI_RES, child);
    // A location point becomes an empty sprite that serves as a container: the model, the title
    // badge and the owner list are added to such points later.
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return IconItemUIBase::getOtherComponent(child);
}

void EquipUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    IconItemUIBase::onParseUIComponent(child, object);
    // Recorded before the null test below, so slideBase() has a position to fall back on even when
    // no object was built for the background.
    if (child.name == "equipBG_")
        m_equipBGX = child.x;
    if (!object)
        return;
    // Every anchorage of the layout is collected here, whether or not its name is in SLOTS.
    if (auto slot = std::dynamic_pointer_cast<ui::IconItemAnchorage>(object))
        m_iconAnchorList.push_back(slot);
    // Backgrounds and texts move into one sprite that is flattened and so drawn as a unit. The
    // name test is case sensitive: "txtLevelBG_" matches, whereas "txt_Hpbg" does not and gets in
    // only when its kind is TextField.
    if (child.name.find("BG_") != std::string::npos || child.kind == "TextField")
        m_flateenSprite->addChild(object);
}

void EquipUI::onConstructed()
{
    setName(std::string(REG_UI_NAME));
    setText(m_txtHpbg, equip_ui::bagText("rolehp"));
    setText(m_txtAttackbg, equip_ui::bagText("roleattack"));
    setText(m_txtDefensebg, equip_ui::bagText("roleDefense"));
    if (m_equipAllUp) {
        // Moves the pivot to the middle and shifts the position by the same amount, so the button
        // stays where the layout put it. With a width of 101 and x 300, w is 50 and x becomes 350.
        // The glow is placed at the button's x and y and is therefore centred on it.
        const double w = std::trunc(m_equipAllUp->width() / 2), h = std::trunc(m_equipAllUp->height() / 2);
        m_equipAllUp->setPivotX(w);
        m_equipAllUp->setPivotY(h);
        m_equipAllUp->setX(m_equipAllUp->x() + w);
        m_equipAllUp->setY(m_equipAllUp->y() + h);
        m_allUpTap = m_equipAllUp->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onEquipAllUp(); });
    }
    if (m_buttonDeatil)
        m_buttonDeatil->setLabel(equip_ui::bagText("buttonDeatil"));
    if (m_buttongrowup) {
        m_buttongrowup->setLabel(equip_ui::bagText("buttongrowup"));
        // The player's own equipment beside the bag; a hero shown has no bag screen.
        m_growupTap = m_buttongrowup->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) {
            if (isPlayer(m_currentMerID))
                ui::KvUIManager::showUI(ui::WindowName::equipBagUI);
        });
    }
    // Makes each bound slot reachable by its kind. The kind is also stored as the slot's user
    // data, and a slot missing from the layout is left out of the list and the map, so code that
    // walks those two needs no null test.
    for (std::size_t i = 0; i < SLOTS.size(); ++i) {
        const auto& [kind, name] = SLOTS[i];
        const auto& slot = m_slots[i];
        if (!slot)
            continue;
        slot->setAutoShowAnchorageBg(true);
        slot->setUserData(kind);
        m_equipIconAnchorageList.push_back(slot);
        m_equipIconAnchorageMap[kind] = slot;
        m_defaultImages.nameKind(kind, name);
    }
    // The owner bars stand side by side, 10 apart, in an area of 615 by 140.
    ui::LayoutSettings layout;
    layout.layoutAlignVertical = false;
    layout.gap = 10;
    m_merList = std::make_shared<ui::KvCommonList>(nullptr, 615, 140, layout);
    m_merList->setName("merList");
    if (m_pointMerList)
        m_pointMerList->addChild(m_merList);
    m_listChange = m_merList->subscribe(ui::KvListChangeEvent::CHANGE, [this](scene::Event&) { onSelectMercenary(); });
    // The tip is passed as a function, so its figures are read when the text is asked for and not
    // frozen at construction.
    if (m_buttonDeatil)
        ui::TouchTipsManager::regTouchTips(
            m_buttonDeatil, "", [this] { return deatilTips(); }, scene::Point{120, 0});
    if (m_buttonBack)
        m_backTap = m_buttonBack->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { closeUI(); });
    // Untouchable, so the flattened backgrounds take no taps, and at index 0, so they lie behind
    // the other children.
    m_flateenSprite->setTouchable(false);
    m_flateenSprite->flatten();
    addChildAt(m_flateenSprite, 0);
    // weak_from_this() yields nothing until a shared_ptr owns the screen, which is why this cannot
    // move to the constructor. The screen holds the delayed call, so a strong pointer in the
    // callback would form a cycle and keep both alive.
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    m_checkEquipUpgradeCaller = std::make_shared<scene::DelayedCall>(
        [weak] {
            if (auto self = std::static_pointer_cast<EquipUI>(weak.lock()))
                self->checkAndPromptEquipUpgrade(true);
        },
        PROMPT_DELAY);
    // Without a client the window still works on local data but follows no notifications. The item
    // notification is filtered here by m_isShowUI; the two equipment handlers below make that test
    // themselves.
    if (m_client) {
        m_equipCheck = m_client->on(this, &EquipUI::onPlayerEquipCheck);
        m_rankAnswer = m_client->on(this, &EquipUI::onEquipAllUpRequset);
        m_heroEquip = m_client->on(this, &EquipUI::onMercenaryEquipCheck);
        m_itemCheck = m_client->on<ItemInfoCheckNotify>([this](const ItemInfoCheckNotify&) {
            if (m_isShowUI)
                onAssembleNotify();
        });
    }
}

// False for an empty id and while no player is known. After closing, when m_currentMerID is empty,
// a player notification therefore matches nobody.
bool EquipUI::isPlayer(const std::string& merId) const
{
    return equip_ui::player() && !merId.empty() && merId == equip_ui::player()->playerId;
}

// Gives both sorts of owner the same shape, a map from kind to item. The player's items are keyed
// by text, so they are copied into m_roleWorn under integer keys: "11" becomes 11. That result is
// valid only until the next call for the player, which clears the map. For a hero, null means that
// no equipment is held.
const EquipUI::EquipMap* EquipUI::wornOf(const std::string& merId) const
{
    if (isPlayer(merId)) {
        m_roleWorn.clear();
        for (const auto& [key, info] : m_model.equipArray())
            m_roleWorn[JSONUtil::parseIntValue(key)] = info;
        return &m_roleWorn;
    }
    return game::MercenaryManager::mercenaryEquipMap(merId);
}

// An unknown hero counts as rank 0.
std::int32_t EquipUI::ownerRank(const std::string& merId) const
{
    if (isPlayer(merId))
        return equip_ui::player()->equipRank;
    const auto info = game::MercenaryManager::getMercenaryInfo(merId);
    return info ? info->equipRank : 0;
}

void EquipUI::onShowUI()
{
    IconItemUIBase::onShowUI();
    m_env.attachTopBar(REG_UI_NAME);
    m_isShowUI = true;
    // The bars must exist before one can be selected. Closing sets the remembered index to -1, so
    // selecting bar 0 counts as a change on every showing.
    onMercenaryRefesh();
    if (m_merList)
        m_merList->setSelectBar(0, -1);
    checkAndFightingMerUpgrade();
    checkAndPromptEquipUpgrade(false);
    checkRoleBarPromptEquipUpgrade();
}

// Rebuilds all owner bars from the hero list and hands them to the list control. Bars from an
// earlier call are dropped, so pointers to them must not be kept across it.
void EquipUI::onMercenaryRefesh()
{
    std::vector<std::shared_ptr<EquipMerIconBar>> heroes;
    for (const auto& [id, info] : game::MercenaryManager::MercenaryInfoList()) {
        // A hero of level 0 gets no bar.
        if (!info || info->level == 0)
            continue;
        auto bar = std::make_shared<EquipMerIconBar>(info->mercenaryId, false);
        if (auto* slot = bar->iconItem()) {
            slot->setScaleX(0.9);
            slot->setScaleY(0.9);
        }
        bar->setY(bar->y() + 5);
        heroes.push_back(bar);
    }
    const std::vector<std::string>& fighting = game::MercenaryManager::fightMercenaryIds();
    // Sort key, highest first: heroes in the fight come before the others, then rank decides, then
    // growth. Rank 3 with growth 50 gives 3050, or 103050 when fighting. Growth stays a mere
    // tie-break only while it is below 1000. A hero without info counts as growth -1.
    const auto key = [&fighting](const EquipMerIconBar& bar) {
        const auto info = game::MercenaryManager::getMercenaryInfo(bar.mercenaryId());
        double k = (info ? info->growth : -1) + 1000.0 * bar.mercenaryRank();
        if (std::find(fighting.begin(), fighting.end(), bar.mercenaryId()) != fighting.end())
            k += 100000;
        return k;
    };
    // The sort is stable, so heroes with equal keys keep the order of the hero list.
    std::stable_sort(heroes.begin(), heroes.end(), [&key](const auto& a, const auto& b) { return key(*a) > key(*b); });
    m_mercenaryBarList.clear();
    m_mercenaryBarObj.clear();
    // The player's role goes in ahead of the sorted heroes and is thus bar 0, the one selected on
    // showing.
    if (equip_ui::player()) {
        auto role = std::make_shared<EquipMerIconBar>(equip_ui::player()->playerId, true);
        m_mercenaryBarList.push_back(role);
        m_mercenaryBarObj[equip_ui::player()->playerId] = role;
    }
    for (const auto& bar : heroes) {
        m_mercenaryBarList.push_back(bar);
        m_mercenaryBarObj[bar->mercenaryId()] = bar;
    }
    if (!m_merList)
        return;
    m_merList->clearAll(true);
    auto list = std::make_shared<ui::KvListBarList>();
    for (const auto& bar : m_mercenaryBarList)
        list->push_back(bar);
    m_merList->addItems(list);
}

// Switches the window to the selected owner, at once if the equipment is held and otherwise after
// a request.
void EquipUI::onSelectMercenary()
{
    if (!m_merList || m_merList->selectedIndex() == m_selectedMercenaryIndex)
        return;
    // Remembered even when nothing can be displayed yet, so a repeated event for the same bar does
    // not send a second request.
    m_selectedMercenaryIndex = m_merList->selectedIndex();
    auto bar = std::dynamic_pointer_cast<EquipMerIconBar>(m_merList->currentItem());
    if (!bar)
        return;
    const std::string id = bar->mercenaryId();
    // Only a null map leads to a request. An empty one means that the hero's equipment is known
    // and nothing is worn, which is displayed like any other state.
    if (!isPlayer(id) && !game::MercenaryManager::mercenaryEquipMap(id)) {
        // Until its equipment arrives the shown owner stays the one rank-up-all and the panel act on.
        m_pendingMerId = id;
        auto request = std::make_shared<MercenaryEquipmentViewRequest>();
        request->mercenaryId = id;
        m_env.send(request);
        return;
    }
    // Drops an older wait. If hero A was requested and the user then picks B, whose equipment is
    // held, the late answer for A must not take over the display.
    m_pendingMerId.clear();
    m_currentMerID = id;
    refeshInfo(id);
    onEquipRefesh(id);
    retapPanel();
}

// Repeats the tap on the slot tapped last, so the panel follows when that slot's icon was replaced
// or the owner changed. It does nothing before the first tap or when the slot is now empty.
void EquipUI::retapPanel()
{
    if (m_currentEquipAch && m_currentEquipAch->uiIcon())
        onClickIcon(m_currentEquipAch->uiIcon(), 1);
}

// May be called at any time, also when nothing glows. The flag is reset apart from the effect,
// because startGlow sets it without looking at what the effect call returned.
void EquipUI::stopGlow()
{
    m_glowing = false;
    if (m_upButEff) {
        m_upButEff->removeFromParent(true);
        m_upButEff.reset();
    }
}

void EquipUI::startGlow()
{
    // The flag keeps a refresh of an owner who is already glowing from stacking a second effect,
    // and m_glowStarts counts real starts only.
    if (m_glowing || !m_equipAllUp)
        return;
    m_glowing = true;
    m_upButEff =
        ui::KvUIManager::showUIEffect(MERCENARY_AND_ROLE_RANKUP_BTN, static_cast<std::int32_t>(m_equipAllUp->x()),
                                      static_cast<std::int32_t>(m_equipAllUp->y()), this, -1);
    ++m_glowStarts;
}

// Replaces the owner's figures, model and title. The old content goes first, so an owner without a
// title or a model shows none rather than the previous owner's.
void EquipUI::refeshInfo(const std::string& merId)
{
    if (m_mercenaryModel) {
        m_mercenaryModel->destroy();
        m_mercenaryModel.reset();
    }
    stopGlow();
    if (m_appellationPoint)
        m_appellationPoint->removeChildren(0, -1, true);
    // Only detached, not disposed: a player model from the last display is still held in
    // m_playerModel and is destroyed further down.
    if (m_pointMercenaryModel)
        m_pointMercenaryModel->removeChildren(0, -1, false);
    if (m_txtAppellation)
        m_txtAppellation->setText("");
    const base::JsonValue* title = nullptr;
    if (isPlayer(merId)) {
        const auto& info = equip_ui::player();
        setText(m_txtLevelBG, std::to_string(info->level));
        setText(m_txtNameBG, info->playerName);
        setText(m_txtHp, std::to_string(info->hp));
        setText(m_txtAttack, std::to_string(info->minDamage));
        setText(m_txtDefense, std::to_string(info->defense));
        if (m_buttonDeatil)
            m_buttonDeatil->setVisible(true);
        checkPlayerModel();
        title = game::NumberSetting::getAppellation(info->equipRank);
    } else {
        const auto info = game::MercenaryManager::getMercenaryInfo(merId);
        const base::JsonValue* config = game::MercenaryManager::getMercenaryConfig(merId);
        // Without info the figures become empty texts, so the previous owner's numbers do not
        // remain.
        setText(m_txtLevelBG, info ? std::to_string(info->level) : std::string());
        setText(m_txtNameBG, JSONUtil::getStr(config, {"name"}));
        setText(m_txtHp, info ? std::to_string(info->hp) : std::string());
        setText(m_txtAttack, info ? std::to_string(info->physicalAttack) : std::string());
        setText(m_txtDefense, info ? std::to_string(info->physicalDefense) : std::string());
        if (m_buttonDeatil)
            m_buttonDeatil->setVisible(false);
        // Only one model is kept at a time; the hero's was destroyed at the top, and the player's
        // goes here.
        if (m_playerModel) {
            m_playerModel->destroy();
            m_playerModel.reset();
        }
        m_mercenaryModel = game::GameMercenary::create(merId, ui::PlayerShowBoothBox::roleTextureManager());
        if (m_mercenaryModel) {
            // Models animate through the UI juggler, so each new one has to be added to it.
            m_mercenaryModel->addToJuggler(engine::JugglerManager::uiJuggler());
            m_mercenaryModel->setTouchable(false);
            if (m_pointMercenaryModel)
                m_pointMercenaryModel->addChild(m_mercenaryModel);
        }
        title = game::MercenaryManager::getAppellation(merId);
    }
    if (title) {
        const std::string icon = JSONUtil::getStr(title, {"icon"});
        // Only an icon name containing '#' is used as a frame reference; for other names the title
        // text appears without a badge.
        if (icon.find('#') != std::string::npos && m_appellationPoint) {
            auto badge = std::make_shared<ui::UIIconItemBase>();
            badge->setIconTextureByFrameUrd(icon);
            badge->setScaleX(0.8);
            badge->setScaleY(0.8);
            m_appellationPoint->addChild(badge);
        }
        // The title is configuration text: escaped, it shows as written and never as markup.
        if (m_txtAppellation)
            m_txtAppellation->setText(base::StringUtil::htmlRender(JSONUtil::getStr(title, {"title"})));
    }
    // The texts set above lie in the flattened sprite, which keeps showing its earlier state until
    // it is flattened again.
    flatten();
}

void EquipUI::flatten() { m_flateenSprite->flatten(); }

// Builds the player's model anew with the current weapon and soul equip. If none can be created,
// m_playerModel is null and m_lastPlayerWeapon keeps its earlier value.
void EquipUI::checkPlayerModel()
{
    // With no weapon in use a fixed default code takes its place, and it serves both the model's
    // creation and useWeapon.
    std::string weapon = m_env.usingWeaponItemCode();
    if (weapon.empty())
        weapon = "wbdj00";
    if (m_playerModel)
        m_playerModel->destroy();
    m_playerModel = game::GamePlayer::create(
        m_env.weaponIdOfEquip(weapon), equip_ui::player() ? static_cast<std::int32_t>(equip_ui::player()->sex) : 0,
        ui::PlayerShowBoothBox::roleTextureManager());
    if (!m_playerModel)
        return;
    m_lastPlayerWeapon = weapon;
    m_playerModel->useWeapon(weapon, true);
    m_playerModel->setSoulEquip(m_env.usedSoulEquipCode());
    m_playerModel->addToJuggler(engine::JugglerManager::uiJuggler());
    m_playerModel->setDir(engine::KvActDirDisplay::DIR_LEFT);
    m_playerModel->setTouchable(false);
    if (m_pointMercenaryModel)
        m_pointMercenaryModel->addChild(m_playerModel);
}

void EquipUI::setAllUpSkins()
{
    if (!m_equipAllUp)
        return;
    // When rank-up-all is not possible, the pressed state uses the same frame as the normal one,
    // so the button does not react visibly to a press.
    m_allUpSkin = m_iscanup ? "equipAllUp" : "equipAllnull";
    const auto up = std::make_shared<scene::Image>(equipFrame(m_allUpSkin));
    const auto down = std::make_shared<scene::Image>(equipFrame(m_iscanup ? "equipAllUp_down" : "equipAllnull"));
    for (const auto& image : {up, down}) {
        image->setPivotX(std::trunc(m_equipAllUp->width() / 2) - std::trunc(m_equipAllUp->width() / 2));
        image->setPivotY(0);
    }
    m_equipAllUp->setUpSkin(up);
    m_equipAllUp->setDownSkin(down);
}

// Refills the slots for an owner and works out whether rank-up-all is possible. It starts from yes
// and each check can only withdraw that: with five items that may rank up and one that may not,
// the one settles it, whatever its place in the map.
void EquipUI::onEquipRefesh(const std::string& merID)
{
    // Forgets the panel's item, so the next tap slides the panel in again even if it is for the
    // same item.
    m_currentEquipID.clear();
    const EquipMap* worn = wornOf(merID);
    for (const auto& slot : m_equipIconAnchorageList)
        slot->clearIcon(true);
    m_iscanup = true;
    setAllUpSkins();
    startGlow();
    if (worn)
        for (const auto& [kind, item] : *worn) {
            // Worn kinds without a slot on this screen are passed over, and they do not affect
            // rank-up-all.
            const auto it = m_equipIconAnchorageMap.find(kind);
            if (it == m_equipIconAnchorageMap.end())
                continue;
            if (!item) {
                it->second->clearIcon(true);
                continue;
            }
            auto icon = game::GameItemManager::getGameItemIcon(item->itemCode, item, false);
            if (!icon)
                continue;
            const base::JsonValue* config = game::GameItemManager::getItemConfig(item->itemCode);
            icon->setStar(-1, JSONUtil::getInt(config, {"properties", "maxStarNum"}));
            it->second->addIcon(icon);
            // An item whose configuration lacks canUpRank is treated as one that cannot rank up.
            const base::JsonValue* allow = JSONUtil::getObject(config, {"properties", "canUpRank"});
            if (!allow || !JSONUtil::toBoolean(*allow)) {
                m_iscanup = false;
                setAllUpSkins();
                stopGlow();
            }
        }
    // Runs after the loop because it works on the slots as they are now filled, and it may still
    // withdraw rank-up-all through its callback.
    checkAndSetDefaultImage();
    checkAndPromptEquipUpgrade(true);
}

void EquipUI::checkAndSetDefaultImage()
{
    m_defaultImages.refresh(*this, m_equipIconAnchorageMap, &equipFrame, 0, [this] {
        m_iscanup = false;
        setAllUpSkins();
        stopGlow();
    });
}

scene::DisplayObject* EquipUI::defaultEquipImg(std::int32_t kind) const { return m_defaultImages.image(kind); }

// Null when no panel is registered under that name or when the registered window is of another
// type.
EquipUpInfoUI* EquipUI::infoPanel() const
{
    return dynamic_cast<EquipUpInfoUI*>(ui::KvUIManager::getRegedUIInstance(EquipUpInfoUI::REG_UI_NAME).get());
}

// Serves real taps and the repeated ones from retapPanel. The panel always receives the item
// again, so changed values appear, but it slides only when the item differs from the one it last
// slid in for.
void EquipUI::onClickIcon(const IconPtr& icon, std::int32_t)
{
    auto item = std::dynamic_pointer_cast<ui::IconItem>(icon);
    if (!item)
        return;
    m_currentEquipAch = dynamic_cast<ui::IconItemAnchorage*>(item->parentIconAnchorage());
    auto panelWindow =
        std::dynamic_pointer_cast<EquipUpInfoUI>(ui::KvUIManager::getRegedUIInstance(EquipUpInfoUI::REG_UI_NAME));
    if (!panelWindow)
        return;
    panelWindow->setScreen(this);
    panelWindow->setInfo(item);
    if (item->itemId() == m_currentEquipID)
        return;
    if (panelWindow->parent() != m_infoSprite.get()) {
        m_infoSprite->addChild(panelWindow);
        // Index 0 puts the panel behind the flattened background, so it comes out from under it.
        addChildAt(m_infoSprite, 0);
    }
    // Both ends of the slide are measured leftwards from the background. With a base of 500 the
    // panel starts at 377 and comes to rest at 26.
    const double base = slideBase();
    m_infoSprite->setX(base - SLIDE_FROM);
    ui::slideTo(m_infoUITween, m_infoSprite, SLIDE_TIME, base - SLIDE_TO, m_infoSprite->y());
    m_currentEquipID = item->itemId();
}

// Builds one line for each figure, and rates get a percent sign: an hpAddRate of 15 ends in "15%",
// a crit of 12 in "12". Without a player the tip is empty.
std::string EquipUI::deatilTips() const
{
    const auto& info = equip_ui::player();
    if (!info)
        return {};
    const std::string colon = "：";
    const auto line = [&](std::string_view key, std::int32_t value, bool rate) {
        return equip_ui::bagText(key) + colon + std::to_string(value) + (rate ? "%" : "") + "\n";
    };
    return line("HP", info->hpAddRate, true) + line("AttackUP", info->maxAttackAddRate, true) +
           line("AttackDown", info->damageReduceRate, true) + line("hit", info->hit, false) +
           line("dodge", info->dodge, false) + line("crit", info->crit, false) + line("wilful", info->tough, false) +
           line("speed", info->firstSpeed, false) + line("blood", info->reduceHpRate, true) +
           line("counterattack", info->hitBackRate, true);
}

ui::IconItemAnchorage* EquipUI::getEquipIconAnchor(std::int32_t kind) const
{
    const auto it = m_equipIconAnchorageMap.find(kind);
    return it == m_equipIconAnchorageMap.end() ? nullptr : it->second.get();
}

// Collects worn icons first, in ascending order of kind, then those in the bag. The worn ones
// belong to the owner on display, which may be a hero. With needMaxLevel an equip counts only at
// exactly its configured maxLevel, while an item that is not an equip has no level to test and
// still counts.
std::vector<std::shared_ptr<ui::IconItem>> EquipUI::getAllItemIcons(std::string_view itemCode, bool needMaxLevel) const
{
    std::vector<std::shared_ptr<ui::IconItem>> out;
    const auto counts = [&](const std::shared_ptr<ui::UIIconItemBase>& base) -> std::shared_ptr<ui::IconItem> {
        auto icon = std::dynamic_pointer_cast<ui::IconItem>(base);
        if (!icon || icon->itemCode() != itemCode)
            return nullptr;
        if (!needMaxLevel)
            return icon;
        auto equip = std::dynamic_pointer_cast<ui::EquipIconItem>(icon);
        if (!equip)
            return icon;
        return equip->equipLevel() == JSONUtil::getInt(equip->itemConfig(), {"properties", "maxLevel"}) ? icon
                                                                                                        : nullptr;
    };
    for (const auto& [kind, slot] : m_equipIconAnchorageMap)
        if (auto icon = counts(slot->uiIcon()))
            out.push_back(icon);
    if (const BagUI* bag = BagUI::find())
        for (const auto& slot : bag->bagIconAnchorList())
            if (slot)
                if (auto icon = counts(slot->uiIcon()))
                    out.push_back(icon);
    return out;
}

// Relies on the order of getAllItemIcons: a worn item wins over one in the bag.
std::shared_ptr<ui::IconItem> EquipUI::getEquipedOrBagItemIcon(std::string_view itemCode, bool needMaxLevel) const
{
    auto all = getAllItemIcons(itemCode, needMaxLevel);
    return all.empty() ? nullptr : all.front();
}

std::shared_ptr<ui::StarBarUI> EquipUI::setStar(std::int32_t starNum, std::int32_t maxStar, double scale, bool isRresh,
                                                bool hideEmptyStar, std::int32_t space)
{
    // A negative maximum gives a bar with no stars. The number lit is capped at 5 whatever the
    // maximum: starNum 6 with maxStar 7 passes 7 places and 5 lit.
    auto bar = std::make_shared<ui::StarBarUI>(std::max(0, maxStar), space, hideEmptyStar, scale);
    if (isRresh)
        bar->refreshStarShow(std::min(starNum, 5), false);
    return bar;
}

// Matters only while the player's role is on display; a hero's display does not depend on the
// player's equipment.
void EquipUI::onPlayerEquipCheck(const PlayerEquipCheckNotify&)
{
    if (!m_isShowUI || !isPlayer(m_currentMerID))
        return;
    refeshInfo(m_currentMerID);
    onEquipRefesh(m_currentMerID);
    checkAndPromptEquipUpgrade(true);
    // The tap is repeated only for a panel on stage, because onClickIcon would otherwise bring in
    // a panel that is not open.
    if (auto* panel = infoPanel(); panel && panel->stage())
        retapPanel();
}

void EquipUI::onMercenaryEquipCheck(const MercenaryEquipmentCheckNotify& notify)
{
    // At most one entry acts: the first match clears the awaited id, and the rest then fail the
    // test. The items are read through MercenaryManager and not from the entry, so the manager
    // must have stored them before this handler runs.
    for (const auto& entry : notify.mercEquipments)
        if (entry && m_isShowUI && !m_pendingMerId.empty() && entry->mercenaryId == m_pendingMerId) {
            // The hero picked before its equipment arrived: the display follows now.
            m_currentMerID = m_pendingMerId;
            m_pendingMerId.clear();
            refeshInfo(m_currentMerID);
            onEquipRefesh(m_currentMerID);
            retapPanel();
        }
}

void EquipUI::onAssembleNotify()
{
    checkAndPromptEquipUpgrade(true);
    // No owner is displayed while the first pick still waits for its equipment, so there is
    // nothing to redraw.
    if (m_currentMerID.empty())
        return;
    refeshInfo(m_currentMerID);
    onEquipRefesh(m_currentMerID);
    checkAndFightingMerUpgrade();
    checkRoleBarPromptEquipUpgrade();
    if (auto* panel = infoPanel(); panel && panel->stage())
        retapPanel();
}

// Only asks the manager to close the window; the clearing is done in onCloseUI. shared_from_this()
// requires the screen to be owned by a shared_ptr.
void EquipUI::closeUI()
{
    ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()), false, false, false);
}

void EquipUI::onCloseUI()
{
    IconItemUIBase::onCloseUI();
    // Stopped and given a null target, so an unfinished slide neither moves m_infoSprite further
    // nor holds on to it.
    if (m_infoUITween) {
        ui::WindowKit::stopOnUiJuggler(m_infoUITween);
        m_infoUITween->reset(nullptr, 0, scene::Transitions::LINEAR);
    }
    // A pending rank-up-all goes with the screen: its owner is no longer the one shown.
    if (m_rankUpCall) {
        ui::WindowKit::stopOnUiJuggler(m_rankUpCall);
        m_rankUpCall.reset();
    }
    if (m_upAfterEff) {
        m_upAfterEff->removeFromParent(true);
        m_upAfterEff.reset();
    }
    m_rankUpOwner.clear();
    m_isShowUI = false;
    // The panel is a registered window obtained from the manager, so it is detached without being
    // disposed and can be used again.
    m_infoSprite->removeChildren(0, -1, false);
    m_currentMerID.clear();
    m_pendingMerId.clear();
    m_currentEquipID.clear();
    m_selectedMercenaryIndex = -1;
    // Forgetting the slot keeps retapPanel from opening the panel by itself on the next showing.
    m_currentEquipAch = nullptr;
    // The models are taken out undisposed, since they are destroyed explicitly just below.
    if (m_pointMercenaryModel)
        m_pointMercenaryModel->removeChildren(0, -1, false);
    if (m_mercenaryModel) {
        m_mercenaryModel->destroy();
        m_mercenaryModel.reset();
    }
    if (m_playerModel) {
        m_playerModel->destroy();
        m_playerModel.reset();
    }
    stopGlow();
}

// Null for an id without a bar, such as a hero of level 0.
EquipMerIconBar* EquipUI::barOf(std::string_view id) const
{
    const auto it = m_mercenaryBarObj.find(id);
    return it == m_mercenaryBarObj.end() ? nullptr : it->second.get();
}

// Reads back what a text child shows. A field absent from the layout and a name not handled here
// both give an empty string.
std::string EquipUI::text(std::string_view child) const
{
    for (const auto& [name, field] : {std::pair{"txtLevelBG_", m_txtLevelBG},
                                      {"txtNameBG_", m_txtNameBG},
                                      {"txtHp", m_txtHp},
                                      {"txtAttack", m_txtAttack},
                                      {"txtDefense", m_txtDefense},
                                      {"txt_Hpbg", m_txtHpbg}})
        if (child == name)
            return field ? field->text() : std::string();
    // The cast is needed because tempText() cannot be called on a const field.
    if (child == "txt_appellationBG_" && m_txtAppellation)
        return const_cast<ui::KvSTLTextField&>(*m_txtAppellation).tempText();
    return {};
}

} // namespace kv::items
