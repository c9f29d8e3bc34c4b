/*
 * Shows the exchange window and sends its requests. A tap passes the money check, for ten also the
 * VIP level, and then the limit check in onClickRespond before a request goes out. Nothing is
 * counted at that point: the counter notification moves m_currentTimes, and the answer's crit list
 * adds the record rows. m_currentTimes is both the number of exchanges done and the 0-based index
 * of the next one, so it drives price, gain and remaining times alike.
 */
#include "shop/CoinToDiamondUI.h"

#include <cmath>
#include <limits>

#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/PeriodCounterManager.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "net/messages/shop/coinToDiamond.h"
#include "scene/display/Image.h"
#include "scene_events/Event.h"
#include "shop/CoinToDiamondManager.h"
#include "shop/ExchangeRecordBarUI.h"
#include "shop/ShopEnvironment.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"
#include "ui/list/KvCommonList.h"
#include "ui/text/DiversityManager.h"

namespace kv::shop {

using Settings = CoinToDiamondManager::Settings;

CoinToDiamondUI::CoinToDiamondUI(ShopEnvironment& environment)
    : KvUIBase(LAYOUT)
    , m_environment(environment)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    member("bg_textDJS", m_bgTextDJS);
    member("text_times", m_textTimes);
    member("bg_desText", m_bgDesText);
    member("text_coin", m_textCoin);
    member("text_diamond", m_textDiamond);
    member("bg_vipText", m_bgVipText);
    member("buttonUse", m_buttonUse);
    member("buttonUesTen", m_buttonUesTen);
    member("button_Coin", m_buttonCoin);
    member("closebutton", m_closebutton);
    member("recordListPiont", m_recordListPiont);
    member("recordBg9s0", m_recordBg9s0);
    member("recordBg9s4", m_recordBg9s4);
}

CoinToDiamondUI::~CoinToDiamondUI() = default;

ui::KvUIBase::DisplayObjectPtr CoinToDiamondUI::getOtherComponent(const ui::LayoutChild& child)
{
    return ui::atlasChild(child, UI_RES);
}

// The match is case-sensitive and may be anywhere in the name: "bg_vipText" moves into the
// flattened sprite, "recordBg9s0" does not. The constructor creates that sprite up front so that
// it exists when parts arrive here.
void CoinToDiamondUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // The exchange's mark is lower case: its captions and the VIP line are drawn with the background.
    if (object && child.name.find("bg_") != std::string::npos)
        m_flateenSprite->addChild(object);
}

void CoinToDiamondUI::onConstructed()
{
    for (auto* text : {m_bgTextDJS.get(), m_textDiamond.get(), m_textCoin.get()})
        if (text)
            text->setFontName(ui::GameFontManager::UI_FONT_NAME);
    if (m_bgTextDJS)
        m_bgTextDJS->setText(ui::DiversityManager::getString("CoinToDiamondUI", "textDJS"));
    if (m_bgDesText)
        m_bgDesText->setText(ui::DiversityManager::getString("CoinToDiamondUI", "des"));
    if (m_buttonUse) {
        m_buttonUse->setLabel(ui::DiversityManager::getString("CoinToDiamondUI", "use"));
        m_buttons.push_back(m_buttonUse->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickUse(); }));
    }
    if (m_buttonUesTen) {
        m_buttonUesTen->setLabel(ui::DiversityManager::getString("CoinToDiamondUI", "useTen"));
        m_buttons.push_back(
            m_buttonUesTen->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickUseTen(); }));
    }
    // The layout's spare button has no use here: a caption of its own would be a word on screen for nothing.
    if (m_buttonCoin)
        m_buttonCoin->setVisible(false);
    if (m_closebutton)
        m_buttons.push_back(m_closebutton->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClose(); }));
    // The list is created even when the layout has no holder for it; addBuyRecord then fills it
    // without it being shown.
    m_recordList = std::make_shared<ui::KvCommonList>(nullptr, 500, 190);
    m_recordList->setName("recordList");
    if (m_recordListPiont)
        m_recordListPiont->addChild(m_recordList);
    if (net::GameClient* client = game::GameContext::gameClient()) {
        // The answer's command is registered before the window subscribes to it below. Without a
        // client the window gets no notifications and shows only what onShowUI reads.
        CoinToDiamondManager::init(*client);
        m_lifeListeners.push_back(
            client->on<net::messages::PlayerCounterCheckNotify>([this](const auto&) { onCounterCheck(); }));
        m_lifeListeners.push_back(client->on<net::messages::CoinToGoldAnswer>(
            [this](const net::messages::CoinToGoldAnswer& answer) { addBuyRecord(answer.critMul); }));
        m_lifeListeners.push_back(
            client->on<net::messages::PlayerVipCheckNotify>([this](const auto&) { playerVipCheck(); }));
    }
    // Flattened after the captions are set, because those named with "bg_" are inside it. Index 0
    // puts the background behind the window's other children, and it takes no touches.
    m_flateenSprite->flatten();
    m_flateenSprite->setTouchable(false);
    addChildAt(m_flateenSprite, 0);
}

// Each opening starts with an empty record, so rows from an earlier one do not come back.
void CoinToDiamondUI::onShowUI()
{
    KvUIBase::onShowUI();
    m_environment.addCommonTopSprite(REG_UI_NAME);
    setRecordVisble(false);
    m_records.clear();
    if (m_recordList)
        m_recordList->clearAll(true);
    // What the last notifications left, so a first opening does not show the layout's blanks.
    onCounterCheck();
    showVip();
}

// The count goes back to 0 here and is read again from the period counter by the next
// onCounterCheck.
void CoinToDiamondUI::recoveryToInit()
{
    if (m_recordList)
        m_recordList->clearAll(true);
    m_records.clear();
    m_currentTimes = 0;
}

void CoinToDiamondUI::showTimes()
{
    const Settings settings = CoinToDiamondManager::current();
    const std::int32_t total = settings.limit();
    // The count can exceed the limit, for example when the limit falls with the VIP row: 12 done
    // of 10 shows 0/10, not -2/10.
    if (m_textTimes)
        m_textTimes->setText("(" + ui::DiversityManager::getString("CoinToDiamondUI", "times") +
                             std::to_string(std::max(0, total - m_currentTimes)) + "/" + std::to_string(total) + ")");
}

void CoinToDiamondUI::showVip()
{
    // Rounded, not truncated: 0.29 * 100 is slightly below 29 in floating point and a plain cast
    // would show 28.
    const Settings settings = CoinToDiamondManager::current();
    if (m_bgVipText)
        m_bgVipText->setText(
            ui::DiversityManager::getString("CoinToDiamondUI", "morePercent",
                                            std::vector<std::string>{std::to_string(
                                                static_cast<std::int64_t>(std::lround(settings.extraRate * 100)))}));
    // The VIP line is part of the flattened sprite, so a new text needs a new flatten to be seen.
    m_flateenSprite->flatten();
}

void CoinToDiamondUI::onCounterCheck()
{
    // The count must be stored first, as everything below reads it. With 3 exchanges done,
    // price(3) and gain(3) describe the fourth.
    m_currentTimes = game::PeriodCounterManager::getCounterNumOfTiming(CoinToDiamondManager::COIN_TO_GOLD_TIMES);
    showTimes();
    const Settings settings = CoinToDiamondManager::current();
    if (m_textDiamond)
        m_textDiamond->setText(CoinToDiamondManager::formatAmount(settings.price(m_currentTimes)));
    if (m_textCoin)
        m_textCoin->setText(CoinToDiamondManager::formatAmount(settings.gain(m_currentTimes)));
}

// The VIP row feeds the limit and the bonus only; price and gain do not depend on it and are left
// alone.
void CoinToDiamondUI::playerVipCheck()
{
    showTimes();
    showVip();
}

// Money is checked before the limit, so a player short of both does not reach the limit message.
// Past the end of the price list the last price still applies.
void CoinToDiamondUI::onClickUse()
{
    const Settings settings = CoinToDiamondManager::current();
    if (!game::LocalPlayerManager::checkPlayerMoney(settings.price(m_currentTimes), true))
        return;
    onClickRespond(CoinToDiamondManager::USE_ONE);
}

void CoinToDiamondUI::onClickUseTen()
{
    const Settings settings = CoinToDiamondManager::current();
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    // Without a local player the level counts as 0, which passes only if the setting asks for no
    // level.
    const std::int64_t vipLevel = player ? static_cast<std::int64_t>(player->vipLevel) : 0;
    if (vipLevel < settings.tenVipLevel) {
        // The confirm box may outlive the window. A weak pointer neither keeps the window alive
        // nor leaves the callback with a dangling this; once the window is gone the answer is
        // ignored.
        std::weak_ptr<scene::DisplayObject> self = shared_from_this();
        ui::MessageManager::showConfirmMessage(
            ui::DiversityManager::getString("Common", "needVipLevel",
                                            std::vector<std::string>{std::to_string(settings.tenVipLevel)}),
            "",
            [self](ui::ConfirmBoxReturnInfo& answer) {
                if (auto window = std::dynamic_pointer_cast<CoinToDiamondUI>(self.lock()))
                    window->goVip(answer.confirm);
            },
            {}, true);
        return;
    }
    // The ten prices are summed in 64 bits and capped for the 32-bit check: ten at 300,000,000
    // make 3,000,000,000, which is passed as 2,147,483,647 and not as a negative number. A sum of
    // 0, as without a price list, skips the check.
    const std::int64_t sum = settings.priceOf(m_currentTimes, CoinToDiamondManager::USE_TEN);
    if (sum > 0 &&
        !game::LocalPlayerManager::checkPlayerMoney(
            static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max())), true))
        return;
    onClickRespond(CoinToDiamondManager::USE_TEN);
}

void CoinToDiamondUI::onClickRespond(std::int32_t times)
{
    // All of the exchanges must fit, a ten is never cut down: with a limit of 10, a ten passes at
    // count 0 and is refused at count 1.
    if (!CoinToDiamondManager::current().withinLimit(m_currentTimes, times)) {
        ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("CoinToDiamondUI", "timesLack"));
        return;
    }
    auto request = std::make_shared<net::messages::CoinToDiamondRequest>();
    request->times = static_cast<std::uint32_t>(times);
    m_environment.send(request);
}

void CoinToDiamondUI::goVip(bool confirm)
{
    if (confirm)
        m_environment.openVipPrivileges();
}

// Each crit entry is one exchange, priced from m_currentTimes onwards: at count 3, two entries
// give rows for exchanges 3 and 4, with 4 on top. This holds only while the count is still the one
// from before the exchange, so the answer has to be handled before the counter notification.
void CoinToDiamondUI::addBuyRecord(const std::vector<double>& crit)
{
    const Settings settings = CoinToDiamondManager::current();
    const double rate = 1.0 + settings.extraRate;
    for (std::size_t i = 0; i < crit.size(); ++i) {
        const auto n = static_cast<std::int32_t>(m_currentTimes + static_cast<std::int64_t>(i));
        auto row = std::make_shared<ExchangeRecordBarUI>(settings.price(n), settings.gain(n), crit[i], rate);
        // The oldest row leaves before the new one enters, so the record never exceeds
        // MAX_RECORDS, even within one answer of ten.
        if (m_records.size() >= MAX_RECORDS) {
            m_records.back()->destroy();
            m_records.pop_back();
        }
        m_records.insert(m_records.begin(), row);
    }
    if (!m_recordList)
        return;
    // The rows are put back right below, hence false here, whereas the places that also drop
    // m_records pass true. Names are given anew because every insertion shifts the positions.
    m_recordList->clearAll(false);
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        m_records[i]->setName("record_" + std::to_string(i));
        m_recordList->addItem(m_records[i]);
    }
    setRecordVisble(!m_records.empty());
}

void CoinToDiamondUI::setRecordVisble(bool visible)
{
    ui::WindowKit::setVisible({m_recordListPiont.get(), m_recordBg9s0.get(), m_recordBg9s4.get()}, visible);
    m_flateenSprite->flatten();
}

void CoinToDiamondUI::onClose()
{
    if (m_recordList)
        m_recordList->clearAll(true);
    m_records.clear();
    // shared_from_this needs the window to be held by a shared_ptr; the pointer made here also
    // keeps it alive during the call.
    ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()), false, false);
}

} // namespace kv::shop
