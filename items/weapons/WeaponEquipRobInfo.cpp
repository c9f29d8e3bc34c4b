/*
 * Lists the weapon model's rob records and lets the player replay the war behind each one. The
 * window builds a fresh row per record on every refresh; the row passes the record to its inner
 * panel, which writes the time, the coloured result line and the gift text. The panel keeps the
 * record because its button needs the war id later. Refreshing happens at construction, on
 * showing, and when other code calls refresh.
 */
#include "items/weapons/WeaponEquipRobInfo.h"

#include "base/StringUtil.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/weapon/PlayerWeaponManager.h"
#include "game/weapon/WeaponRobRules.h"
#include "net/GameClient.h"
#include "net/messages/hero/battle.h"
#include "net/messages/records/equip.h"
#include "net/messages/records/player.h"
#include "scene/text/TextField.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/list/KvCommonList.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {

using namespace net::messages;

namespace {

// The arguments are taken by value, so the span handed on points at strings that live until the
// call returns.
std::string text(std::string_view key, std::vector<std::string> args = {})
{
    return ui::DiversityManager::getString("WeaponEquipUI", key, std::span<const std::string>(args));
}

std::string playerName()
{
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    return info ? info->playerName : std::string();
}

} // namespace

WeaponEquipRobBar::WeaponEquipRobBar(net::GameClient* client)
    : KvUIBase(LAYOUT)
    , m_client(client)
{
    member("txtTime", m_txtTime);
    member("txtRobInfo", m_txtRobInfo);
    member("txtRobGift", m_txtRobGift);
    member("checkRob", m_checkRob);
}

void WeaponEquipRobBar::onConstructed()
{
    // The fields have different pointer types, so they are cast to the common base to share one
    // loop.
    for (scene::DisplayObject* field :
         {static_cast<scene::DisplayObject*>(m_txtTime.get()), static_cast<scene::DisplayObject*>(m_txtRobInfo.get()),
          static_cast<scene::DisplayObject*>(m_txtRobGift.get())})
        if (field)
            field->setTouchable(false);
    if (m_checkRob)
        m_checkListener = m_checkRob->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) {
            // The record is read at the moment of the tap, so the button replays whatever the
            // panel holds then; without a record or a client nothing is sent.
            if (!m_cmd || !m_client)
                return;
            auto request = std::make_shared<PlayerWarViewRequest>();
            request->warId = m_cmd->warId;
            m_client->sendNetComamnd(request);
        });
}

// Builds the line from robber, robbed and result, in that order. If self is "Ann" and "B<b" robbed
// her, the first name is escaped and coloured, the second becomes the text for oneself, and the
// result takes the success or failure colour.
std::string WeaponEquipRobBar::robLine(const RobWeaponFragmentInfo& record, std::string_view self)
{
    // Player names are typed by players: escaped before they enter the markup, never read as tags.
    auto name = [self](const std::string& n) {
        return n == self ? text("mySelef") : "<font color='#186397'>" + base::StringUtil::htmlRender(n) + "</font>";
    };
    const std::string result = record.isSuccessed ? "<font color='#115a0b'>" + text("successed") + "</font>"
                                                  : "<font color='#d20000'>" + text("disSuccessed") + "</font>";
    return text("robpact", {name(record.robPlayerName), name(record.robedPlayerName), result});
}

// A null record is stored as well, but setUI then returns at once and the fields keep their former
// texts.
void WeaponEquipRobBar::setData(const Record& record)
{
    m_cmd = record;
    setUI();
}

void WeaponEquipRobBar::setUI()
{
    if (!m_cmd)
        return;
    const std::string self = playerName();
    if (m_txtTime)
        m_txtTime->setText(game::WeaponRobRules::recordTime(m_cmd->robTimeValue));
    if (m_txtRobInfo)
        m_txtRobInfo->setText(robLine(*m_cmd, self));
    // The gift text is written only for a successful robbery: as a gain when the local player is
    // the robber, otherwise as a loss. A failed one leaves the field as it is, which works because
    // refresh makes a new panel for each record.
    if (m_cmd->isSuccessed && m_txtRobGift)
        m_txtRobGift->setText(text(m_cmd->robPlayerName == self ? "getThings" : "loseThings",
                                   {game::GameItemManager::getItemName(m_cmd->robItemCode)}));
}

std::string WeaponEquipRobBar::timeText() const { return m_txtTime ? m_txtTime->text() : std::string(); }
std::string WeaponEquipRobBar::infoText() const { return m_txtRobInfo ? m_txtRobInfo->tempText() : std::string(); }
std::string WeaponEquipRobBar::giftText() const { return m_txtRobGift ? m_txtRobGift->text() : std::string(); }

WeaponEquipRobListBar::WeaponEquipRobListBar(net::GameClient* client)
    : m_oneBar(ui::KvUIBase::create<WeaponEquipRobBar>(client))
{
    addChild(m_oneBar);
}

void WeaponEquipRobListBar::setInfo(const WeaponEquipRobBar::Record& record)
{
    m_info = record;
    m_oneBar->setData(record);
}

WeaponEquipRobInfo::WeaponEquipRobInfo(WeaponScreenContext context)
    : KvUIBase(LAYOUT)
    , m_context(context)
{
    member("goBlack", m_goBlack);
    member("tltleTex", m_tltleTex);
}

void WeaponEquipRobInfo::onConstructed()
{
    // The list is made in code and has to exist before refresh runs, since refresh and rows use it
    // without a null test.
    m_listRobInfo = std::make_shared<ui::KvCommonList>(nullptr, 1000, 430);
    m_listRobInfo->setName("listRobInfo");
    m_listRobInfo->setX(-453);
    m_listRobInfo->setY(-165);
    addChild(m_listRobInfo);
    if (m_tltleTex)
        m_tltleTex->setText(text("robtlteTex"));
    if (m_goBlack)
        m_backListener =
            m_goBlack->subscribe(scene::Event::TRIGGERED, [](scene::Event&) { ui::KvUIManager::closeUI(REG_UI_NAME); });
    refresh();
}

void WeaponEquipRobInfo::recoveryToInit() { m_listRobInfo->clearAll(true); }

// The model's records may have changed since the window was last shown, so they are listed again.
void WeaponEquipRobInfo::onShowUI()
{
    KvUIBase::onShowUI();
    refresh();
}

// Clears before adding, so calling it repeatedly does not double the rows. Numbering starts at 0
// with the model's first record.
void WeaponEquipRobInfo::refresh()
{
    m_listRobInfo->clearAll(true);
    std::size_t i = 0;
    for (const auto& record : m_context.model.robInfoArray()) {
        auto row = std::make_shared<WeaponEquipRobListBar>(m_context.client);
        row->setInfo(record);
        // Each row's replay button answers to its own name, for a player script.
        if (auto* replay = row->oneBar().find<ui::KvButton>("checkRob"))
            replay->setName("checkRob" + std::to_string(i));
        ++i;
        m_listRobInfo->addItem(row);
    }
}

// Entries of another type are skipped, and the returned pointers keep their rows alive even if the
// list is cleared afterwards.
std::vector<std::shared_ptr<WeaponEquipRobListBar>> WeaponEquipRobInfo::rows() const
{
    std::vector<std::shared_ptr<WeaponEquipRobListBar>> out;
    for (const auto& row : *m_listRobInfo->list())
        if (auto bar = std::dynamic_pointer_cast<WeaponEquipRobListBar>(row))
            out.push_back(bar);
    return out;
}

} // namespace kv::items
