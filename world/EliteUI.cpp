/*
 * Runs the pop-up of one elite stage, from showing its battlefield to sending a challenge or a
 * sweep. The layout fills the member pointers, onShowUI subscribes taps and server pushes, and
 * setElitCode stores the stage code and rebuilds the content from its configuration. Sweep taps
 * first pass the VIP and ticket checks in sweep, then, like a plain challenge, go through
 * doEnterElite and sendChallenge. The stage code and ten-times flag live in the shared
 * EliteChoice, so the order in which they are set and read matters. A sweep stays pending until
 * onActmapCMD sees a state push that does not belong to a re-login.
 */
#include "world/EliteUI.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/Debugger.h"
#include "base/JSONUtil.h"
#include "engine/map/KvMapDisplay.h"
#include "engine/sound/GameSoundManager.h"
#include "engine/texture/KvTexture.h"
#include "game/item/GameItemManager.h"
#include "game/map/ActMapManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/CountDownManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/GameClient.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/countDown.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/player.h"
#include "platform/files/FileRoot.h"
#include "scene/display/Sprite.h"
#include "scene/textures/Texture.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/UIIconAnchorage.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/tips/GameTipsUI.h"
#include "world/EliteSurroundings.h"
#include "world/MapText.h"
#include "world/VoskWorldMapUI.h"
#include "world/WorldMapAtlas.h"

namespace kv::world {

using base::JSONUtil;

namespace {

// Looks up one number two levels deep: group "clearSetting" with key "needItemCount" reads
// clearSetting.needItemCount.
std::int32_t numberSetting(std::string_view group, std::string_view key)
{
    return JSONUtil::getInt(game::NumberSetting::configObj(), {group, key});
}

// The ticket is whichever item the configuration names, so the count shown in refreshTickets
// follows a change of that setting.
std::string ticketCode()
{
    const rapidjson::Value* table = game::NumberSetting::configObj();
    return JSONUtil::getStr(table, {"clearSetting", "needItemCode"});
}

// One use of the "sweep with money" prompt: the price and whether it was for ten rounds.
struct MoneySweep {
    // Already capped to the 32-bit range by sweep, so it can be compared directly with the
    // player's money.
    std::int32_t cost = 0;
    bool tenTimes = false;
};

} // namespace

// Ties layout child names to member pointers. The strings must match the layout exactly, including
// the odd spelling of "but_clearTen". The rest of the class tests these pointers before use, so a
// layout without one of the children loses that function but does not crash.
EliteUI::EliteUI(game::CampaignModel& model, EliteChoice& choice, net::GameClient* client,
                 EliteSurroundings& surroundings)
    : IconItemUIBase(LAYOUT)
    , m_model(model)
    , m_choice(choice)
    , m_client(client)
    , m_surroundings(surroundings)
{
    member("txtActName", m_txtActName);
    member("txtSpCost", m_txtSpCost);
    member("txtClearCoins", m_txtClearCoins);
    member("txtMatrix", m_txtMatrix);
    member("txtSpCostTip", m_txtSpCostTip);
    member("txtClearCoinsTips", m_txtClearCoinsTips);
    member("txtGainItems", m_txtGainItems);
    member("btnEnter", m_btnEnter);
    member("btnClear", m_btnClear);
    member("but_clearTen", m_butClearTen);
    member("backButton", m_backButton);
    member("pointMap", m_pointMap);
}

EliteUI::~EliteUI() = default;

std::vector<std::string> EliteUI::uiTextureResList() const { return {std::string(WORLD_MAP_UI_RES)}; }

// The world map atlas gets the first try at a child; whatever it does not make falls through to
// the base class.
ui::KvUIBase::DisplayObjectPtr EliteUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto made = ui::atlasChild(child, WORLD_MAP_UI_RES))
        return made;
    return IconItemUIBase::getOtherComponent(child);
}

// Sorts layout pieces as they are made: icon slots are remembered for clearContent and the base
// class, and children whose names start with "bg_" move into one background container. The two
// tests are independent, so a slot with such a name would get both treatments.
void EliteUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (!object)
        return;
    if (auto slot = std::dynamic_pointer_cast<ui::UIIconAnchorage>(object))
        m_iconAnchorList.push_back(slot);
    if (child.name.starts_with("bg_"))
        m_bgCon->addChild(object);
}

void EliteUI::onConstructed()
{
    // Index 0 puts the backgrounds beneath the other children. The container is flattened only
    // after onParseUIComponent has filled it.
    addChildAt(m_bgCon, 0);
    m_bgCon->setTouchable(false);
    m_bgCon->flatten();
    addChild(m_monstersSprite);
    // The figures are added above the controls placed so far, so they must not take the taps meant
    // for those.
    m_monstersSprite->setTouchable(false);
    // The picture never reaches past its frame, whatever its size before it is cut.
    if (m_pointMap) {
        const scene::Rectangle frame{0, 0, MAP_WIDTH, MAP_HEIGHT};
        m_pointMap->setClipRect(&frame);
    }
    if (m_btnClear)
        m_btnClear->setLabel(mapText("EliteUI", "btnClear"));
    if (m_btnEnter)
        m_btnEnter->setLabel(mapText("EliteUI", "btnEnter"));
    for (const auto& [field, key] :
         {std::pair{m_txtMatrix.get(), "txtMatrix"}, std::pair{m_txtSpCostTip.get(), "txtSpCostTip"},
          std::pair{m_txtClearCoinsTips.get(), "txtClearCoinsTips"}, std::pair{m_txtGainItems.get(), "txtGainItems"}})
        if (field)
            field->setText(mapText("EliteUI", key));
}

// The lists are emptied before they are filled, so showing the window again does not stack a
// second set of handlers and fire each tap twice.
void EliteUI::onShowUI()
{
    IconItemUIBase::onShowUI();
    m_taps.clear();
    // Binds a button to a member function and skips buttons the layout did not provide.
    const auto tap = [this](const std::shared_ptr<ui::KvButton>& button, void (EliteUI::*handler)()) {
        if (button)
            m_taps.push_back(
                button->subscribe(scene::Event::TRIGGERED, [this, handler](scene::Event&) { (this->*handler)(); }));
    };
    tap(m_btnEnter, &EliteUI::onClickEnter);
    tap(m_btnClear, &EliteUI::onClickClear);
    tap(m_butClearTen, &EliteUI::onClickClearTen);
    tap(m_backButton, &EliteUI::onClickColse);
    m_commands.clear();
    if (m_client) {
        using namespace net::messages;
        // A cooldown push may change the time left for the current stage, so the copy under the
        // window's own flag is made again.
        m_commands.push_back(
            m_client->on<PlayerCountDownCheckNotify>([this](const PlayerCountDownCheckNotify&) { mirrorCooldown(); }));
        m_commands.push_back(m_client->on<PlayerCounterCheckNotify>([](const PlayerCounterCheckNotify&) {}));
        m_commands.push_back(
            m_client->on<EliteActInfoCheckNotify>([this](const EliteActInfoCheckNotify&) { onActmapCMD(false); }));
    }
    m_surroundings.attachTopBar(REG_UI_NAME);
    refreshTickets();
}

void EliteUI::onCloseUI()
{
    IconItemUIBase::onCloseUI();
    m_taps.clear();
    m_commands.clear();
    clearContent();
}

// Empties what belongs to one stage. It runs on closing and at the start of setElitCode, so the
// figures, icons and picture of two stages never mix.
void EliteUI::clearContent()
{
    for (const auto& monster : m_monsters)
        if (monster)
            monster->removeFromParent(true);
    m_monsters.clear();
    for (const auto& slot : m_iconAnchorList)
        if (slot)
            slot->clearIcon(true);
    // The wait for the old picture ends before the picture goes, so its late completion cannot
    // crop the next stage's picture.
    m_pictureLoaded = {};
    if (m_bg) {
        m_bg->removeFromParent(true);
        m_bg.reset();
    }
}

void EliteUI::setElitCode(const std::string& code)
{
    // Stored first because mirrorCooldown below and doEnterElite later read the stage from here,
    // not from a parameter.
    m_choice.eliteCode = code;
    clearContent();
    const rapidjson::Value* levelMap = m_model.getLevelEliteMapConfig(code);
    const rapidjson::Value* elite = JSONUtil::getObject(levelMap, {"eliteAct"});
    if (!elite || !elite->IsObject())
        return;
    mirrorCooldown();
    if (m_txtActName)
        m_txtActName->setText(JSONUtil::getStr(elite, {"eliteActName"}));
    if (m_txtSpCost)
        m_txtSpCost->setText(std::to_string(JSONUtil::getInt(elite, {"spCost"})));
    const std::string res = JSONUtil::getStr(levelMap, {"mapRes"});
    // The picture's name comes with the content: one that could leave the content folder is not loaded.
    if (!platform::FileRoot::isSafe(res)) {
        if (!res.empty())
            base::Debugger::log("EliteUI: stage " + code + " names an unsafe picture; none is shown");
    } else if (m_pointMap) {
        m_bg = std::make_shared<engine::KvMapDisplay>(res, m_surroundings.mapTextures());
        m_pointMap->addChildAt(m_bg, 0);
        m_bg->setTouchable(false);
        // Cropping needs the picture's real size, so it happens at once for a texture already
        // loaded and otherwise waits for the completion event.
        const auto& texture = m_bg->kvTexture();
        if (texture && texture->textureLoaded())
            cropBattlefield();
        else if (texture)
            m_pictureLoaded = texture->subscribe(scene::Event::COMPLETE, [this](scene::Event&) {
                if (m_bg && m_bg->kvTexture() && m_bg->kvTexture()->textureLoaded()) {
                    m_pictureLoaded = {};
                    cropBattlefield();
                }
            });
    }
    placeEnemies(*elite);
    // Counts the icons placed, not the entries read. If the second of three entries has no item
    // configuration, the third lands in itemIcon1 and no gap appears. A slot the layout lacks
    // still uses up its number.
    std::int32_t slot = 0;
    if (const rapidjson::Value* items = JSONUtil::getObject(elite, {"showItems"}); items && items->IsArray()) {
        for (const auto& item : items->GetArray()) {
            if (slot >= maxItemCount)
                break;
            if (!item.IsString())
                continue;
            auto icon = game::GameItemManager::getGameItemIcon(item.GetString());
            if (!icon || !icon->itemConfig())
                continue;
            if (auto* at = find<ui::UIIconAnchorage>("itemIcon" + std::to_string(slot)))
                at->addIcon(icon);
            ++slot;
        }
    }
}

// Keeps the full width and the bottom 470/768 of the height, then scales each axis on its own to
// 785 by 320. For a 1024 by 768 picture the region starts at y 298 with height 470, scaleX is
// about 0.767 and scaleY about 0.681. A size of zero gives scale 1 instead of a division by zero.
EliteUI::Crop EliteUI::battlefieldCrop(double width, double height)
{
    Crop crop;
    const double kept = height * 470.0 / 768.0;
    crop.region = scene::Rectangle{0, height - kept, width, kept};
    crop.scaleX = width > 0 ? MAP_WIDTH / width : 1;
    crop.scaleY = kept > 0 ? MAP_HEIGHT / kept : 1;
    return crop;
}

// Measures the full texture held by the map display, not the cut one being shown, so the crop is
// taken from the original size.
void EliteUI::cropBattlefield()
{
    if (!m_bg || !m_bg->kvTexture())
        return;
    const std::shared_ptr<scene::Texture>& picture = m_bg->kvTexture()->texture();
    if (!picture || picture->width() <= 0 || picture->height() <= 0)
        return;
    const Crop crop = battlefieldCrop(picture->width(), picture->height());
    m_bg->setTexture(scene::Texture::fromTexture(picture, &crop.region));
    m_bg->setScaleX(crop.scaleX);
    m_bg->setScaleY(crop.scaleY);
}

// Fills three rows of up to five places; row and place names are paired by index, so ROW_KEYS and
// ROW_PLACE_NAMES must keep the same order.
void EliteUI::placeEnemies(const rapidjson::Value& elite)
{
    for (std::size_t row = 0; row < ROW_KEYS.size(); ++row) {
        const rapidjson::Value* codes = JSONUtil::getObject(&elite, {std::string(ROW_KEYS[row])});
        if (!codes || !codes->IsArray())
            continue;
        std::size_t i = 0;
        for (const auto& code : codes->GetArray()) {
            if (i >= ROW_PLACES)
                break;
            // The place number advances before the entry is checked, so an unusable entry leaves
            // its own place empty. If entry 1 is not a string, entry 2 still stands at place 2,
            // unlike the award icons, which close up.
            const std::size_t at = i++;
            if (!code.IsString())
                continue;
            auto* place = find<scene::DisplayObject>(std::string(ROW_PLACE_NAMES[row]) + std::to_string(at));
            auto monster = m_surroundings.makeMonster(code.GetString());
            if (!place || !monster)
                continue;
            monster->setScaleX(MONSTER_SCALE);
            monster->setScaleY(MONSTER_SCALE);
            // The layout's place object serves as a marker: the figure goes to its centre, so x
            // 100 and width 40 give 120.
            monster->setX(place->x() + place->width() * 0.5);
            monster->setY(place->y() + place->height() * 0.5);
            m_monsters.push_back(monster);
            // Later children are drawn on top, apart from the exception below. A full first row
            // therefore ends up, from back to front, as 3, 1, 0, 2, 4.
            m_monstersSprite->addChild(monster);
            // Figures 1 and 3 of a row stand behind the ones added before them.
            if (at == 1 || at == 3)
                m_monstersSprite->setChildIndex(monster.get(), 0);
        }
    }
}

// Copies the current stage's cooldown to the fixed flag ELITE_CD_FLAG. A stage without a flag
// writes 0, which wipes the time left by the stage shown before. The clamp turns negative values
// into 0 and keeps large ones from wrapping in the 32-bit cast.
void EliteUI::mirrorCooldown()
{
    const std::string flag = m_model.getEliteMapCdFlagByEliteCode(m_choice.eliteCode);
    const std::int64_t left = flag.empty() ? 0 : game::CountDownManager::getItemCDLeftTime(flag);
    game::CountDownManager::setItemCD(
        ELITE_CD_FLAG,
        static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<std::int32_t>::max())), true);
}

void EliteUI::refreshTickets()
{
    if (m_txtClearCoins)
        m_txtClearCoins->setText(std::to_string(m_surroundings.bagItemCount(ticketCode())));
}

// Checks VIP level, then tickets, then offers money for the missing tickets only. With 1 ticket a
// round, 4 held and a price of 20, ten rounds need 10 tickets and cost (10 - 4) * 20 = 120.
void EliteUI::sweep(std::int32_t rounds)
{
    const bool ten = rounds == 10;
    const std::int32_t vip = numberSetting("vipSetting", ten ? "clearEliteTenVipLv" : "clearEliteVipLv");
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (player && static_cast<std::int64_t>(player->vipLevel) < vip) {
        ui::MessageManager::showConfirmMessage(
            mapText("Common", "needVipLevel", {std::to_string(vip)}), "",
            [this](ui::ConfirmBoxReturnInfo& answer) {
                if (answer.confirm)
                    m_surroundings.openVipIntroduction();
            },
            {}, true);
        return;
    }
    // Computed in 64 bits so that large settings cannot overflow before the price is capped below.
    const std::int64_t needed = static_cast<std::int64_t>(numberSetting("clearSetting", "needItemCount")) * rounds;
    // The count comes from the text refreshTickets last wrote, so that field must hold a plain
    // number. Without the field, no tickets count as held.
    const std::int64_t held = m_txtClearCoins ? JSONUtil::parseIntValue(m_txtClearCoins->text()) : 0;
    if (held >= needed) {
        doEnterElite(true, ten);
        return;
    }
    const std::int64_t cost = (needed - held) * numberSetting("clearSetting", "needMoney");
    const auto price =
        static_cast<std::int32_t>(std::min<std::int64_t>(cost, std::numeric_limits<std::int32_t>::max()));
    // The price and round count travel with the prompt and come back in the answer, so nothing
    // about the pending purchase is kept in the window.
    ui::MessageManager::showConfirmMessage(
        mapText("EliteUI", "notEnoughClearCoins", {std::to_string(price)}), "",
        [this](ui::ConfirmBoxReturnInfo& answer) { useMoneyClear(answer); }, MoneySweep{price, ten}, true);
}

void EliteUI::useMoneyClear(const ui::ConfirmBoxReturnInfo& answer)
{
    if (!answer.confirm)
        return;
    // The pointer form of any_cast gives null for another type instead of throwing, so an answer
    // without a MoneySweep is ignored.
    const auto* pars = std::any_cast<MoneySweep>(&answer.pars);
    if (!pars)
        return;
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    const std::int32_t money = player ? player->money : 0;
    // The price serves only this check; the request built later carries the round count but no
    // amount. With a price of 120 and 50 in hand, the message below names the missing 70.
    if (money >= pars->cost) {
        doEnterElite(true, pars->tenTimes);
        return;
    }
    ui::MessageManager::showConfirmMessage(
        mapText("MessageTitle", "money", {std::to_string(static_cast<std::int64_t>(pars->cost) - money)}), "",
        [this](ui::ConfirmBoxReturnInfo& again) {
            if (again.confirm)
                m_surroundings.openVipIntroduction();
        },
        {}, true);
}

// The common gate for challenges and sweeps. Each check that fails shows its own message and
// returns before anything is sent: beaten stage (sweeps only), player level, stamina, bag space.
void EliteUI::doEnterElite(bool isClear, bool isTenTimes)
{
    const rapidjson::Value* levelMap = m_model.getLevelEliteMapConfig(m_choice.eliteCode);
    const rapidjson::Value* elite = JSONUtil::getObject(levelMap, {"eliteAct"});
    if (!elite || !elite->IsObject())
        return;
    if (isClear) {
        const auto& beaten = m_model.fetchedEliteActsArr();
        if (std::find(beaten.begin(), beaten.end(), m_choice.eliteCode) == beaten.end()) {
            ui::MessageManager::showLiteMessage(mapText("EliteUI", "needClearThis"));
            return;
        }
    }
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    const std::int32_t level = JSONUtil::getInt(levelMap, {"playerLevel"});
    if (player && static_cast<std::int64_t>(player->level) < level) {
        ui::MessageManager::showMessageBox(mapText("Condition", "playerLevelGE", {std::to_string(level)}), "", {}, {},
                                           true, false);
        return;
    }
    const std::int64_t cost = static_cast<std::int64_t>(JSONUtil::getInt(elite, {"spCost"})) * (isTenTimes ? 10 : 1);
    // Without player information stamina counts as 0, so a stage with a positive cost is refused.
    // At spCost 12, a ten-times sweep needs 120.
    const std::int64_t sp = player ? player->sp : 0;
    if (sp < cost) {
        ui::MessageManager::showConfirmMessage(
            mapText("MessageTitle", "sp", {std::to_string(cost - sp)}), "",
            [this](ui::ConfirmBoxReturnInfo& answer) {
                if (answer.confirm)
                    m_surroundings.openStamina();
            },
            {}, true);
        return;
    }
    // Must be set before the bag-space check, which reads it to know how much room to ask for, and
    // must last through sendChallenge, which passes it to sweepMode.
    m_choice.tenTimesClear = isTenTimes;
    if (const rapidjson::Value* condition = JSONUtil::getObject(elite, {"condition"});
        condition && condition->IsObject()) {
        if (const rapidjson::Value* space = JSONUtil::getObject(condition, {"bagSpaceGE"})) {
            const auto result = game::ConditionManager::checkCondition("bagSpaceGE", *space);
            // A missing result counts as passed; only an explicit failure stops the attempt.
            if (result && !result->result) {
                ui::MessageManager::showLiteMessage(result->failDetail);
                return;
            }
        }
    }
    sendChallenge(m_choice.eliteCode, isClear, isTenTimes ? 10 : 1);
    // Sent: the bag-space condition asks for a single attempt's room again, whoever checks it next.
    m_choice.tenTimesClear = false;
}

void EliteUI::sendChallenge(const std::string& eliteCode, bool isClear, std::int32_t clearTime)
{
    auto request = std::make_shared<net::messages::EliteActSelectRequest>();
    // Clamped before the unsigned cast, since -1 would otherwise become 4294967295.
    request->eliteAreaIndex =
        static_cast<std::uint32_t>(std::max(0, m_model.getAreaIndexByLevelEliteMapCode(eliteCode)));
    request->eliteActIndex = static_cast<std::uint32_t>(std::max(0, m_model.getLevelEliteMapAtAreaIndex(eliteCode)));
    request->isClear = isClear;
    request->clearTime = static_cast<std::uint32_t>(std::max(0, clearTime));
    // A plain challenge stops here: the formation screen sends it later, so no sweep state is
    // touched.
    if (!isClear) {
        m_surroundings.handToFormation(request);
        return;
    }
    // The sweep state is set up before the request goes out, so an answer finds m_isClearElite on
    // and the collecting of results already started.
    setIsClearElite(true);
    // A mark left from an earlier re-login would make onActmapCMD swallow this sweep's answer.
    m_isReLogin = false;
    if (m_client)
        m_loginAnswer =
            m_client->on<net::messages::LoginAnswer>([this](const net::messages::LoginAnswer&) { onActmapCMD(true); });
    m_surroundings.send(request);
    if (m_surroundings.isItemSourceJump())
        if (auto map = std::dynamic_pointer_cast<VoskWorldMapUI>(
                ui::KvUIManager::getRegedUIInstance(VoskWorldMapUI::REG_UI_NAME)))
            map->deletFiger();
}

// Keeps the window's flag and the surroundings in step. On the way in from doEnterElite,
// tenTimesClear still holds the kind of sweep.
void EliteUI::setIsClearElite(bool on)
{
    m_isClearElite = on;
    m_surroundings.sweepMode(on, m_choice.tenTimesClear);
}

// Tells a sweep's answer from the push that follows a re-login. If a login answer arrives during a
// sweep, the next state push only clears the mark, and the one after it ends the sweep and updates
// the tickets.
void EliteUI::onActmapCMD(bool isLoginAnswer)
{
    if (isLoginAnswer) {
        m_isReLogin = true;
        return;
    }
    if (m_isReLogin) {
        // The state push after a re-login is the entry's, not the sweep's answer.
        m_isReLogin = false;
        return;
    }
    // Only the answer to a sweep that was sent ends it; any other push only refreshes.
    if (m_isClearElite) {
        m_loginAnswer = {};
        engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLEAR_SUCCESE);
        setIsClearElite(false);
    }
    refreshTickets();
}

// The shared top window is closed by its own call, since onCloseUI here does not close it.
void EliteUI::onClickColse()
{
    ui::KvUIManager::closeUI(REG_UI_NAME);
    ui::KvUIManager::closeUI(ui::WindowName::commonTopSprite);
}

void EliteUI::onClickIcon(const IconPtr& icon, std::int32_t) { ui::GameTipsUI::showItemTips(icon); }

} // namespace kv::world
