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

namespace {

constexpr std::uint32_t kShort = 0xFF0000;
constexpr std::uint32_t kEnough = 0x33FF00;
constexpr std::uint32_t kGain = 0x00FF00;

std::string str(std::string_view section, std::string_view key, std::vector<std::string> args = {})
{
    return ui::DiversityManager::getString(section, key, args);
}

template <class Field>
void setText(const std::shared_ptr<Field>& field, const std::string& text)
{
    if (field)
        field->setText(text);
}

template <class Field>
void showText(const std::shared_ptr<Field>& field, bool visible)
{
    if (field)
        field->setVisible(visible);
}

void play(std::string_view sound) { engine::GameSoundManager::playEffectSound(sound); }

std::shared_ptr<scene::Texture> frame(std::string_view name) { return ui::WindowKit::frame(AssembleUI::UI_RES, name); }

void setFrame(const std::shared_ptr<scene::Image>& image, std::string_view name)
{
    if (!image)
        return;
    image->setTexture(frame(name));
    image->readjustSize();
}

} // namespace

AssembleUI::AssembleUI(AssembleManager& rules, net::GameClient* client)
    : ui::IconItemUIBase(LAYOUT)
    , m_rules(rules)
    , m_client(client)
    , m_allContentSprite(std::make_shared<scene::Sprite>())
{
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

std::shared_ptr<AssembleUI> AssembleUI::self() { return std::static_pointer_cast<AssembleUI>(shared_from_this()); }

ui::KvUIBase::DisplayObjectPtr AssembleUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::ImageButton)
        return child.name.starts_with("common") ? ui::WindowKit::childImageButton(ui::CommonAtlas::UI_RES, child)
                                                : ui::WindowKit::childImageButton(UI_RES, child);
    if (child.childKind == ui::ChildKind::LocationPoint) {
        if (child.name.starts_with("point")) {
            auto image = std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
            image->setTouchable(false);
            return image;
        }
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
        const double s = child.name == "MainTargetItem" ? 1.0 : 0.6;
        slot->setScaleX(s);
        slot->setScaleY(s);
    }
    IconItemUIBase::onParseUIComponent(child, object);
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
        m_commonButtonBack->setX(m_commonButtonBack->x() - (view.width - eng.sceneWidth()) / 2);
        m_commonButtonBack->setY(m_commonButtonBack->y() - (view.height - eng.sceneHeight()) / 2);
    }
    setFrame(m_pointBg, "bg");
    setFrame(m_pointmaterialBg, "materailBg");
    if (m_effectCenterPoint) {
        m_effectCenterPoint->setScaleX(0.8);
        m_effectCenterPoint->setScaleY(0.8);
    }
    m_barTexture = frame("bar");
    m_bar1Texture = frame("bar1");
    setFrame(m_pointBarBg, "barBg");
    setFrame(m_pointBar, "bar");
    setFrame(m_pointBar1, "bar1");
    setText(m_levelNameTxt, str("Common", "levelLabel"));
    for (const auto& field : {m_txtCurrAttr, m_txtCurrAttrTo})
        if (field)
            field->setAutoScale(true);
    for (std::size_t i = 0; i < 2; ++i) {
        if (m_bassArr[i])
            m_bassArr[i]->setVisible(false);
        showText(m_needBassTexts[i], false);
        showText(m_haveBassTexts[i], false);
        std::erase(m_iconAnchorList, std::static_pointer_cast<ui::UIIconAnchorage>(m_bassArr[i]));
    }
    if (auto star = ui::CommonAtlas::getCommonTexture("star")) {
        m_currStarPoint = std::make_shared<scene::Image>(star);
        m_currStarPoint->setPivotX(std::floor(star->width() / 2));
        m_currStarPoint->setPivotY(std::floor(star->height() / 2));
        m_currStarPoint->setAlpha(0.8);
        m_currStarPoint->setTouchable(false);
        m_currStarTween = std::make_shared<scene::Tween>(m_currStarPoint, 0.6, scene::Transitions::LINEAR);
        m_currStarTween->setReverse(true);
        m_currStarTween->setRepeatCount(0);
        m_currStarTween->scaleTo(1.8);
        m_currStarTween->fadeTo(0.4);
    }
    std::weak_ptr<AssembleUI> weak = self();
    m_bar = std::make_shared<ExpBarLegs>(
        LEG_SECONDS,
        [weak](std::int32_t p) {
            if (auto ui = weak.lock()) {
                ui->m_barFill = p;
                MaterialFeed::drawFill(ui->m_pointBar.get(), ui->m_barTexture, p);
            }
        },
        [weak] {
            auto ui = weak.lock();
            if (!ui)
                return;
            if (ui->m_mainTargetItem)
                ui::KvUIManager::showUIEffect(ITEM_LEVEL_UP_CODE,
                                              static_cast<std::int32_t>(ui->m_mainTargetItem->x() + 50),
                                              static_cast<std::int32_t>(ui->m_mainTargetItem->y() + 50), ui.get(), 1);
            if (ui->m_pointBar)
                ui::KvUIManager::showUIEffect(BAR_DONE_CODE, static_cast<std::int32_t>(ui->m_pointBar->x() + 100),
                                              static_cast<std::int32_t>(ui->m_pointBar->y() + 10), ui.get(), 1);
        });
    addListener();
    clearContent();
}

void AssembleUI::addListener()
{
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
    setText(m_noticeTxt, "");
    m_allContentSprite->setY(SLIDE_FROM);
    if (!m_infoUITween)
        m_infoUITween = std::make_shared<scene::Tween>(m_allContentSprite, SLIDE_TIME, scene::Transitions::EASE_OUT);
    else {
        ui::WindowKit::stopOnUiJuggler(m_infoUITween);
        m_infoUITween->reset(m_allContentSprite, SLIDE_TIME, scene::Transitions::EASE_OUT);
    }
    m_infoUITween->moveTo(0, 0);
    ui::WindowKit::startOnUiJuggler(m_infoUITween);
}

void AssembleUI::onCloseUI()
{
    m_assembleAnswer = {};
    m_upgradeAnswer = {};
    m_isAssembling = false;
    IconItemUIBase::onCloseUI();
}

EquipUI* AssembleUI::equipScreen() const
{
    return dynamic_cast<EquipUI*>(ui::KvUIManager::getRegedUIInstance(EquipUI::REG_UI_NAME).get());
}

// Without an equipment screen the owner is the player's role.
std::string AssembleUI::ownerId() const
{
    if (EquipUI* screen = equipScreen(); screen && !screen->currentMerID().empty())
        return screen->currentMerID();
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    return player ? player->playerId : std::string();
}

void AssembleUI::setPlayerInfo()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    setText(m_luckyCoinTxt, player ? std::to_string(player->money) : "0");
    setText(m_coinTxt, player ? std::to_string(player->gold) : "0");
}

std::shared_ptr<ui::IconItem> AssembleUI::productIcon(std::string_view code, const ItemInfoPtr& info)
{
    auto icon = std::dynamic_pointer_cast<ui::IconItem>(game::GameItemManager::getGameItemIcon(code, info, false));
    if (!icon)
        return nullptr;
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
    if (attrs && attrs->IsArray())
        for (const auto& entry : attrs->GetArray())
            if (entry.IsObject())
                sum = base::toInt32(std::trunc(sum + game::GameItemManager::getItemUpgradeAttrValue(
                                                         code, JSONUtil::getInt(&entry, {"attr"}), level)));
    return sum;
}

// --- upgrade mode -------------------------------------------------------------------------------------------------

void AssembleUI::showEquipUpgrade(const ItemInfoPtr& itemInfo, std::string_view backUIName)
{
    if (m_topFunctionPoint)
        m_topFunctionPoint->setVisible(false);
    if (!itemInfo || itemInfo->itemCode.empty())
        return;
    m_backUIName = std::string(backUIName);
    const base::JsonValue* config = game::GameItemManager::getItemConfig(itemInfo->itemCode);
    if (!config)
        return;
    clearContent();
    ui::WindowKit::setVisible(
        {m_actLevelTextJT.get(), m_actLevelText.get(), m_levelNameTxt.get(), m_actLevelTextTo.get()}, true);
    m_itemCode = itemInfo->itemCode;
    if (JSONUtil::getInt(config, {"type"}) != EQUIPMENT)
        return;
    const base::JsonValue* props = JSONUtil::getObject(config, {"properties"});
    m_maxLevel = JSONUtil::getInt(props, {"maxLevel"});
    m_currentType = std::string(TYPE_UPGRADE);
    setFrame(m_pointmaterialBg, "materailBg1");
    const auto level = static_cast<std::int32_t>(itemInfo->level);
    m_currentExp = itemInfo->exp;
    m_currentLevel = level;
    setText(m_actLevelText, std::to_string(level) + "/" + std::to_string(m_maxLevel));
    m_equipId = itemInfo->itemId;
    if (m_mainTargetItem)
        if (auto icon = productIcon(m_itemCode, itemInfo))
            m_mainTargetItem->addIcon(icon);
    m_costGold = game::NumberSetting::getGoldFromExpLib(JSONUtil::getStr(props, {"goldLibId"}), level);
    m_expLibId = JSONUtil::getStr(props, {"expLibId"});
    m_upgradeNeedExp = game::NumberSetting::getExpFromExpLib(m_expLibId, level);
    m_bar->refreshExpBar(MaterialFeed::percent(m_currentExp, m_upgradeNeedExp));
    refreshExpAddBar();
    if (m_buttonEvolve)
        m_buttonEvolve->setVisible(false);
    setPlayerInfo();
    m_upgradeItems = MaterialFeed::codesOf(JSONUtil::getObject(props, {"upgradeItems"}));
    refreshUpgradeMaterials(m_upgradeItems);
    setText(m_txtCurrAttr, game::GameItemManager::getEquipAttrString(config, level, true, true));
    m_beforeUpNum = attrSum(JSONUtil::getStr(config, {"code"}), level);
    if (m_pointBarBg && m_pointBar) {
        m_pointBarBg->setX(m_pointBar->x() - 8);
        m_pointBarBg->setY(m_pointBar->y() - 6);
    }
    if (m_pointCostCoin) {
        m_pointCostCoin->setTexture(frame("coinBg1"));
        m_pointCostCoin->readjustSize();
    }
}

void AssembleUI::refreshUpgradeMaterials(const std::vector<std::string>& materials)
{
    clearMaterials();
    const BagUI* bag = BagUI::find();
    // Codes in the order the equipment names them; within one code, the order of the usable icons.
    std::size_t slot = 0;
    if (bag)
        for (const std::string& code : materials)
            for (const auto& icon :
                 MaterialFeed::usableIcons(bag->bagIconAnchorList(), {code}, m_equipId, true, MATERIAL_SLOTS - slot))
                if (slot < MATERIAL_SLOTS && m_materialArr[slot]) {
                    m_materialArr[slot]->addIcon(icon->clone());
                    ++slot;
                }
    setDefaultSelectAll();
}

void AssembleUI::setDefaultSelectAll()
{
    for (const auto& slot : m_materialArr)
        if (slot && slot->uiIcon())
            onClickIcon(slot->uiIcon(), 1);
}

void AssembleUI::onClickIcon(const IconPtr& icon, std::int32_t /*tapCount*/)
{
    auto item = std::dynamic_pointer_cast<ui::IconItem>(icon);
    if (!item || !item->parentIconAnchorage())
        return;
    if (m_currentType == TYPE_ASSEMBLE) {
        ui::GameTipsUI::showItemTips(icon);
        return;
    }
    play(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    for (const auto& slot : m_materialArr)
        if (slot.get() == item->parentIconAnchorage()) {
            selectMaterial(*slot, *item);
            return;
        }
}

void AssembleUI::selectMaterial(ui::IconItemAnchorage& slot, ui::IconItem& icon)
{
    slot.setIsSelected(!slot.isSelected());
    const bool selected = slot.isSelected();
    if (!m_tally.toggleItem(slot, selected, icon))
        return;
    setText(m_costCoinTxt, std::to_string(std::int64_t{m_costGold} * m_tally.units));
    refreshExpAddBar();
    refreshLevelTo(m_currentExp + m_tally.totalExp);
}

void AssembleUI::refreshExpAddBar()
{
    m_previewFill = MaterialFeed::percent(m_currentExp + m_tally.totalExp, m_upgradeNeedExp);
    MaterialFeed::drawFill(m_pointBar1.get(), m_bar1Texture, m_previewFill);
}

void AssembleUI::refreshLevelTo(std::int64_t totalExp)
{
    if (totalExp < 0 || m_expLibId.empty())
        return;
    const std::int32_t levelTo = MaterialFeed::previewLevel(m_expLibId, m_currentLevel, m_maxLevel, totalExp);
    setText(m_actLevelText, std::to_string(m_currentLevel) + "/" + std::to_string(m_maxLevel));
    setText(m_actLevelTextTo, std::to_string(levelTo));
    if (m_currentType != TYPE_UPGRADE && !(m_currentType == TYPE_ASSEMBLE && m_isEvolve))
        return;
    auto icon = m_mainTargetItem ? std::dynamic_pointer_cast<ui::IconItem>(m_mainTargetItem->uiIcon()) : nullptr;
    if (!icon)
        return;
    const base::JsonValue* config = game::GameItemManager::getItemConfig(icon->itemCode());
    setText(m_txtCurrAttrTo, game::GameItemManager::getEquipAttrString(config, levelTo, false, false));
    m_currUpNum = attrSum(JSONUtil::getStr(config, {"code"}), levelTo);
}

void AssembleUI::onClickUpgrade()
{
    play(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    if (!game::LocalPlayerManager::checkPlayerGold(m_costGold * m_tally.units, true))
        return;
    if (m_currentType != TYPE_UPGRADE || m_isAssembling)
        return;
    if (m_tally.codes.empty() && m_tally.ids.empty()) {
        ui::MessageManager::showLiteMessage(str("MessageTitle", "upEquipStuff"));
        return;
    }
    auto request = m_tally.equipUpgradeRequest(m_equipId);
    request->ownerId = ownerId();
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (player && request->ownerId == player->playerId)
        request->ownerType = OWNER_PLAYER;
    if (m_client)
        m_client->sendNetComamnd(request);
    m_isAssembling = true;
    armGuard();
}

void AssembleUI::onUpgradeNotify()
{
    if (m_currUpNum - m_beforeUpNum > 0 && m_txtCurrAttr)
        ui::GameNumberTips::showNumberTips(self(), "+" + std::to_string(m_currUpNum - m_beforeUpNum), kGain,
                                           m_txtCurrAttr->x() + 40, m_txtCurrAttr->y() + 5, m_txtCurrAttr->x() + 120,
                                           m_txtCurrAttr->y() - 65, 1.5, 36, scene::Transitions::EASE_OUT, nullptr,
                                           "GameNormalFont", 0);
    refreshUpgradeMaterials(m_upgradeItems);
    if (m_currentType == TYPE_UPGRADE) {
        auto icon =
            m_mainTargetItem ? std::dynamic_pointer_cast<ui::EquipIconItem>(m_mainTargetItem->uiIcon()) : nullptr;
        ItemInfoPtr info = icon ? icon->itemInfo() : nullptr;
        if (info) {
            const auto level = static_cast<std::int32_t>(info->level);
            m_bar->setTweenExp(level - m_currentLevel);
            if (level == m_maxLevel) {
                const std::int64_t exp = m_currentExp, need = m_upgradeNeedExp;
                clearContent();
                if (m_buttonUpgrade)
                    m_buttonUpgrade->setVisible(false);
                setText(m_noticeTxt, str("AssembleUI", "maxUpgrade"));
                ui::WindowKit::setVisible(
                    {m_actLevelTextJT.get(), m_actLevelText.get(), m_levelNameTxt.get(), m_actLevelTextTo.get()},
                    false);
                m_bar->refreshExpBar(MaterialFeed::percent(exp, need));
            } else {
                showEquipUpgrade(info, m_backUIName);
            }
        }
    }
    std::weak_ptr<AssembleUI> weak = self();
    if (m_timeOut)
        ui::WindowKit::stopOnUiJuggler(m_timeOut);
    m_timeOut = std::make_shared<scene::DelayedCall>(
        [weak] {
            if (auto ui = weak.lock())
                ui->m_isAssembling = false;
        },
        TIME_OUT_SECONDS);
    ui::WindowKit::startOnUiJuggler(m_timeOut);
}

// --- the request guard ----------------------------------------------------------------------------------------------

void AssembleUI::armGuard()
{
    if (m_dell)
        ui::WindowKit::stopOnUiJuggler(m_dell);
    m_dell = std::make_shared<scene::DelayedCall>(scene::AnimationCallback::bind(self(), &AssembleUI::assembling),
                                                  GUARD_SECONDS);
    ui::WindowKit::startOnUiJuggler(m_dell);
}

void AssembleUI::assembling()
{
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
    play(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
    if (!m_backUIName.empty())
        ui::KvUIManager::showUI(m_backUIName);
    clearContent();
}

// --- assemble and evolve modes --------------------------------------------------------------------------------------

void AssembleUI::showEquipAssemble(std::int32_t ruleIndex, bool isEvolve, std::string_view backUIName,
                                   const ItemInfoPtr& /*upgradeItemInfo*/)
{
    const AssembleManager::Codes* targets = m_rules.getTargetItems(ruleIndex);
    if (!targets) {
        if (m_mainTargetItem && !m_manTargetAssembleString.empty()) {
            m_mainTargetItem->clearIcon(true);
            if (auto icon = productIcon(m_manTargetAssembleString, m_manTargetAssembleGameInfo))
                m_mainTargetItem->addIcon(icon);
        }
        setText(m_noticeTxt, str("AssembleUI", "maxAssemble"));
        return;
    }
    m_backUIName = std::string(backUIName);
    const std::string product = targets->size() < 2 ? (targets->empty() ? std::string() : targets->front())
                                                    : m_rules.getMainTargetItem(ruleIndex);
    m_manTargetAssembleString = product;
    if (product.empty())
        return;
    const base::JsonValue* config = game::GameItemManager::getItemConfig(product);
    if (!config)
        return;
    m_itemCode = product;
    m_assembleMainItem = product;
    m_assembleIndex = ruleIndex;
    m_currentType = std::string(TYPE_ASSEMBLE);
    clearContent();
    ui::WindowKit::setVisible(
        {m_actLevelTextJT.get(), m_actLevelText.get(), m_levelNameTxt.get(), m_actLevelTextTo.get()}, false);
    m_manTargetAssembleGameInfo = std::make_shared<GameItemInfo>();
    m_manTargetAssembleGameInfo->itemCode = product;
    if (m_mainTargetItem)
        if (auto icon = productIcon(product, m_manTargetAssembleGameInfo))
            m_mainTargetItem->addIcon(icon);
    m_isEvolve = isEvolve;
    m_costCoin = m_rules.getCostCoin(ruleIndex);
    if (m_costCoin >= 1) {
        setText(m_costCoinTxt, std::to_string(m_costCoin));
        if (m_pointCostCoin)
            m_pointCostCoin->setTexture(frame("luckyCoinBg1"));
    } else {
        m_costGold = m_rules.getCostGold(ruleIndex);
        setText(m_costCoinTxt, std::to_string(m_costGold));
        if (m_pointCostCoin)
            m_pointCostCoin->setTexture(frame("coinBg1"));
    }
    if (m_buttonUpgrade)
        m_buttonUpgrade->setVisible(false);
    if (m_buttonEvolve)
        m_buttonEvolve->setVisible(isEvolve);
    setFrame(m_pointmaterialBg, isEvolve ? "materailBg" : "materailBg1");
    setPlayerInfo();
    if (m_pointBarBg && m_pointBar) {
        m_pointBarBg->setX(m_pointBar->x());
        m_pointBarBg->setY(m_pointBar->y());
    }
    if (JSONUtil::getInt(config, {"type"}) != EQUIPMENT) {
        setText(m_txtCurrAttr, "");
        setText(m_actLevelText, "");
        setFrame(m_pointBar, "bar");
        setFrame(m_pointBar1, "bar1");
        ui::WindowKit::setVisible({m_pointBarBg.get(), m_pointBar.get(), m_pointBar1.get()}, false);
    } else {
        const base::JsonValue* rule = m_rules.getConfig(ruleIndex);
        const std::string itemBase = JSONUtil::getStr(rule, {"itemBase"});
        EquipUI* screen = equipScreen();
        auto baseIcon =
            screen ? screen->getEquipedOrBagItemIcon(itemBase, m_rules.getIsMaxlevelBass(ruleIndex)) : nullptr;
        if (!baseIcon) {
            clearContent();
            return;
        }
        setText(m_noticeTxt, str("AssembleUI", "needLevel") +
                                 std::to_string(JSONUtil::getInt(rule, {"condition", "playerLevelGE"})));
        auto equip = std::dynamic_pointer_cast<ui::EquipIconItem>(baseIcon);
        setText(m_txtCurrAttr, game::GameItemManager::getEquipAttrString(game::GameItemManager::getItemConfig(itemBase),
                                                                         equip ? equip->equipLevel() : 0, true, true));
        ui::WindowKit::setVisible({m_pointBar.get(), m_pointBar1.get(), m_pointBarBg.get()}, false);
    }
    if (const auto* materials = m_rules.getMaterialItems(ruleIndex))
        m_materialItems = *materials;
    setAssembleMaterialItems();
    if (const auto* bases = m_rules.getBassItems(ruleIndex))
        m_bassItems = *bases;
    setAssembleBassItems();
    if (isEvolve) {
        m_currentExp = 0;
        m_currentLevel = 0;
        m_maxLevel = JSONUtil::getInt(config, {"properties", "maxLevel"});
        m_expLibId = JSONUtil::getStr(config, {"properties", "expLibId"});
        if (EquipUI* screen = equipScreen())
            for (const std::string& code : m_bassItems) {
                const std::int32_t needed = m_rules.getBassItemNum(ruleIndex, code);
                std::int32_t taken = 0;
                for (const auto& icon : screen->getAllItemIcons(code, m_rules.getIsMaxlevelBass(ruleIndex))) {
                    if (taken >= needed)
                        break;
                    const std::int32_t units = std::min(icon->itemCount(), needed - taken);
                    taken += units;
                    m_tally.totalExp = std::trunc(static_cast<double>(m_tally.totalExp) +
                                                  static_cast<double>(units) * icon->swallowExp());
                }
            }
        refreshLevelTo(m_tally.totalExp);
    }
    if (m_pointCostCoin)
        m_pointCostCoin->readjustSize();
    const std::int32_t stars = JSONUtil::getInt(config, {"starNum"});
    const std::int32_t maxStars = JSONUtil::getInt(config, {"properties", "maxStarNum"});
    if (stars != 0 && m_topFunctionPoint) {
        m_topFunctionPoint->setVisible(true);
        if (EquipUI* screen = equipScreen())
            m_topStars = screen->setStar(stars, maxStars, 1, true, false, 1);
        else {
            m_topStars = std::make_shared<ui::StarBarUI>(std::max(0, maxStars), 1, false, 1);
            m_topStars->refreshStarShow(std::min(stars, 5), false);
        }
        m_topFunctionPoint->addChild(m_topStars);
        if (m_currStarPoint) {
            const double w = m_currStarPoint->texture() ? m_currStarPoint->texture()->width() : 0;
            const double h = m_currStarPoint->texture() ? m_currStarPoint->texture()->height() : 0;
            m_currStarPoint->setX(m_topStars->x() + 28 * (std::min(stars, 5) - 1) + w / 2 - 1);
            m_currStarPoint->setY(m_topStars->y() + h / 2);
            m_topFunctionPoint->addChild(m_currStarPoint);
            ui::WindowKit::startOnUiJuggler(m_currStarTween);
        }
    }
}

void AssembleUI::setAssembleMaterialItems()
{
    clearMaterials();
    countInto(m_materialItems, MATERIAL_SLOTS, false);
}

void AssembleUI::setAssembleBassItems()
{
    clearBassItems();
    countInto(m_bassItems, 2, true);
}

void AssembleUI::countInto(const std::vector<std::string>& codes, std::size_t slots, bool base)
{
    const bool needMax =
        base ? m_rules.getIsMaxlevelBass(m_assembleIndex) : m_rules.getIsMaxlevelMaterial(m_assembleIndex);
    for (std::size_t i = 0; i < codes.size() && i < slots; ++i) {
        const std::string& code = codes[i];
        auto icon =
            std::dynamic_pointer_cast<ui::IconItem>(game::GameItemManager::getGameItemIcon(code, nullptr, false));
        ui::IconItemAnchorage* slot = base ? m_bassArr[i].get() : m_materialArr[i].get();
        const auto& need = base ? m_needBassTexts[i] : m_needMateriaTexts[i];
        const auto& have = base ? m_haveBassTexts[i] : m_haveMateriaTexts[i];
        if (slot && icon)
            slot->addIcon(icon);
        const std::int32_t needed =
            base ? m_rules.getBassItemNum(m_assembleIndex, code) : m_rules.getMaterialItemNum(m_assembleIndex, code);
        setText(need, "/" + std::to_string(needed));
        const std::int32_t owned = getHaveItemsNum(code, needMax);
        if (owned < needed) {
            if (m_matchAssembleItems) {
                m_matchAssembleItems = false;
                m_unmatchItem = icon ? icon->itemName() : code;
            }
            if (have)
                have->setColor(kShort);
        } else if (have) {
            have->setColor(kEnough);
        }
        setText(have, std::to_string(owned));
        if (!base) {
            showText(need, true);
            showText(have, true);
        }
    }
}

std::int32_t AssembleUI::getHaveItemsNum(std::string_view itemCode, bool needMaxLevel) const
{
    const std::int32_t maxLevel =
        JSONUtil::getInt(game::GameItemManager::getItemConfig(itemCode), {"properties", "maxLevel"});
    const auto counts = [&](const std::shared_ptr<ui::UIIconItemBase>& base) -> std::int32_t {
        auto icon = std::dynamic_pointer_cast<ui::IconItem>(base);
        if (!icon || icon->itemCode() != itemCode)
            return 0;
        if (auto equip = std::dynamic_pointer_cast<ui::EquipIconItem>(icon))
            return !needMaxLevel || equip->equipLevel() == maxLevel ? 1 : 0;
        return icon->itemCount();
    };
    std::int32_t sum = 0;
    if (const BagUI* bag = BagUI::find())
        for (const auto& slot : bag->bagIconAnchorList())
            if (slot)
                sum += counts(slot->uiIcon());
    if (EquipUI* screen = equipScreen())
        for (const auto& [kind, tag] : EquipUI::SLOTS)
            if (ui::IconItemAnchorage* slot = screen->getEquipIconAnchor(kind)) {
                auto icon = std::dynamic_pointer_cast<ui::IconItem>(slot->uiIcon());
                if (icon && icon->itemCode() == itemCode)
                    sum += counts(icon) > 0 ? 1 : 0;
            }
    return sum;
}

void AssembleUI::onClickAssemble()
{
    play(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    if (!game::LocalPlayerManager::checkPlayerGold(m_rules.getCostGold(m_assembleIndex), true))
        return;
    const game::ConditionResult check = game::ConditionManager::checkConditionMap(
        JSONUtil::getObject(m_rules.getConfig(m_assembleIndex), {"condition"}));
    if (!check.result) {
        ui::MessageManager::showLiteMessage(check.failDetail);
        return;
    }
    if (m_currentType != TYPE_ASSEMBLE || m_isAssembling)
        return;
    if (!m_matchAssembleItems) {
        play(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
        ui::MessageManager::showLiteMessage(str("AssembleUI", "needItems", {m_unmatchItem}));
        return;
    }
    const auto at = [](const std::shared_ptr<scene::Sprite>& p, double dx = 0) {
        return p ? static_cast<std::int32_t>(p->x() + dx) : 0;
    };
    const auto atY = [](const std::shared_ptr<scene::Sprite>& p) { return p ? static_cast<std::int32_t>(p->y()) : 0; };
    if (!m_centerEffect1)
        m_centerEffect1 =
            ui::KvUIManager::showUIEffect(ASSEMBLE_BOTTOM_CODE1, 0, 0, this, -1, {}, m_effectCenterPoint.get());
    if (!m_centerEffect2)
        m_centerEffect2 =
            ui::KvUIManager::showUIEffect(ASSEMBLE_BOTTOM_CODE2, 0, 0, this, -1, {}, m_effectCenterPoint.get());
    if (!m_topEffect)
        m_topEffect = ui::KvUIManager::showUIEffect(ASSEMBLE_TOP_CODE, at(m_effectCenterPoint),
                                                    atY(m_effectCenterPoint), this, -1);
    if (!m_rightEffect)
        m_rightEffect = ui::KvUIManager::showUIEffect(ASSEMBLE_RIGHT_CODE, at(m_effectRightPoint),
                                                      atY(m_effectRightPoint), this, -1);
    // The rule and the owner are taken now: the request is for what was shown when the button was pressed.
    m_requestOwner = ownerId();
    m_requestRule = m_assembleIndex;
    if (platform::EventLoop* loop = game::GameContext::loop()) {
        m_assembleTimer = std::make_unique<platform::Timer>(*loop);
        std::weak_ptr<AssembleUI> weak = self();
        m_assembleTimer->startOnce(ASSEMBLE_EFFECT_MS, [weak] {
            if (auto ui = weak.lock())
                ui->sendAssembleCmd();
        });
    }
    play(ui::CommonEffect::ASSEMBLE_SOUND_RES);
    m_isAssembling = true;
    armGuard();
    if (!game::GameContext::loop())
        sendAssembleCmd();
}

void AssembleUI::sendAssembleCmd()
{
    auto request = std::make_shared<AssembleItemRequest>();
    request->assembleRuleIndex = m_requestRule;
    request->ownerId = m_requestOwner;
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (player && request->ownerId == player->playerId)
        request->ownerType = OWNER_PLAYER;
    if (m_client)
        m_client->sendNetComamnd(request);
    for (auto* effect : {&m_centerEffect1, &m_centerEffect2, &m_topEffect, &m_rightEffect})
        if (*effect) {
            (*effect)->removeFromParent(true);
            effect->reset();
        }
}

void AssembleUI::onAssembleNotify(const AssembleItemAnswer& answer)
{
    const auto pos = [](const std::shared_ptr<scene::Sprite>& p, bool x) {
        return p ? static_cast<std::int32_t>(x ? p->x() : p->y()) : 0;
    };
    ui::KvUIManager::showUIEffect(ASSEMBLE_SUNCESS_CODE1, pos(m_effectSuccessPoint, true),
                                  pos(m_effectSuccessPoint, false), this, 1);
    ui::KvUIManager::showUIEffect(ASSEMBLE_SUNCESS_CODE2, pos(m_effectLeftPoint, true), pos(m_effectLeftPoint, false),
                                  this, 1);
    ui::KvUIManager::showUIEffect(ASSEMBLE_SUNCESS_CODE3, pos(m_effectCenterPoint, true),
                                  pos(m_effectCenterPoint, false), this, 1);
    if (answer.isSucceeded) {
        const std::string product = m_assembleMainItem;
        const std::string back = m_backUIName;
        clearContent();
        m_matchAssembleItems = true;
        m_unmatchItem.clear();
        ui::WindowKit::setVisible({m_buttonUpgrade.get(), m_buttonEvolve.get()}, false);
        if (!product.empty()) {
            // Without the product to go on from, the window stays ready instead of waiting for the guard.
            const base::JsonValue* config = game::GameItemManager::getItemConfig(product);
            EquipUI* screen = equipScreen();
            auto icon =
                config && screen ? screen->getEquipedOrBagItemIcon(JSONUtil::getStr(config, {"code"}), false) : nullptr;
            if (!icon) {
                m_isAssembling = false;
                return;
            }
            // The next step of the chain; its product is looked up again.
            m_assembleMainItem.clear();
            showEquipAssemble(JSONUtil::getInt(config, {"properties", "upgradeAssRuleId"}), true, back,
                              game::GameItemManager::getItemInfo(icon->itemId()));
        }
    } else {
        showEquipAssemble(m_assembleIndex, m_isEvolve, m_backUIName, nullptr);
    }
    m_isAssembling = false;
}

// --- clearing -----------------------------------------------------------------------------------------------------

void AssembleUI::clearContent()
{
    m_maxLevel = 0;
    m_tally.totalExp = 0;
    m_currentLevel = 0;
    m_tally.units = 0;
    m_expLibId.clear();
    m_equipId.clear();
    clearMaterials();
    clearBassItems();
    setText(m_actLevelText, "");
    setText(m_actLevelTextTo, "");
    setText(m_txtCurrAttr, "");
    setText(m_txtCurrAttrTo, "");
    if (m_mainTargetItem)
        m_mainTargetItem->clearIcon(true);
    m_tally.ids.clear();
    m_tally.codes.clear();
    m_upgradeItems.clear();
    m_bassItems.clear();
    m_materialItems.clear();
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
    if (m_currStarPoint)
        m_currStarPoint->removeFromParent();
    if (m_currStarTween)
        ui::WindowKit::stopOnUiJuggler(m_currStarTween);
}

void AssembleUI::clearMaterials()
{
    for (const auto& slot : m_materialArr)
        if (slot && slot->uiIcon()) {
            slot->setIsSelected(false);
            slot->setUserData(std::int64_t{0});
            slot->clearIcon(true);
        }
    for (std::size_t i = 0; i < MATERIAL_SLOTS; ++i) {
        setText(m_needMateriaTexts[i], "");
        setText(m_haveMateriaTexts[i], "");
        showText(m_needMateriaTexts[i], false);
        showText(m_haveMateriaTexts[i], false);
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
        setText(m_needBassTexts[i], "");
        setText(m_haveBassTexts[i], "");
        showText(m_needBassTexts[i], false);
        showText(m_haveBassTexts[i], false);
    }
}

std::string AssembleUI::text(std::string_view child) const
{
    if (auto* field = const_cast<AssembleUI*>(this)->find<scene::TextField>(child))
        return field->text();
    return {};
}

} // namespace kv::items
