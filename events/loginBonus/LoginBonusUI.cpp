/*
 * Lays out the window, creates a row for each table entry and keeps the rows in step with the
 * session's stored days. Construction runs in a fixed order: layout parts are sorted first, then
 * rows, listeners, background and title are added. Both a 4352 and showing the window go through
 * refreshRows(), which reads the days from LoginBonusManager and not from the message. The
 * notification path also sets the sign-in marker and decides on the automatic pop-up.
 */
#include "events/loginBonus/LoginBonusUI.h"

#include <algorithm>

#include "engine/sound/GameSoundManager.h"
#include "events/loginBonus/LoginBonusBarUI.h"
#include "events/loginBonus/LoginBonusManager.h"
#include "events/vip/VipEnvironment.h"
#include "game/GameContext.h"
#include "net/GameClient.h"
#include "net/messages/shop/loginBonus.h"
#include "scene/display/Image.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/UIIconAnchorage.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/GameTipsUI.h"

namespace kv::events {

LoginBonusUI::LoginBonusUI(VipEnvironment& environment)
    : IconItemUIBase(LAYOUT)
    , m_environment(environment)
    , m_freteenSprite(std::make_shared<scene::Sprite>())
{
    member("backButton", m_backButton);
}

LoginBonusUI::~LoginBonusUI() { removeListener(); }

// The base class gets the first say; only children it does not build are made here from this
// window's atlas.
ui::KvUIBase::DisplayObjectPtr LoginBonusUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto base = IconItemUIBase::getOtherComponent(child))
        return base;
    if (child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(UI_RES, child);
    if (child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(UI_RES, child);
    return nullptr;
}

void LoginBonusUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Sorts the parsed parts: icon slots join the list that getIconAnchorage() hands out, and
    // anything with "bg_" in its name moves into one shared background sprite.
    if (auto slot = std::dynamic_pointer_cast<ui::UIIconAnchorage>(object))
        m_iconAnchorList.push_back(slot);
    else if (object && child.name.find("bg_") != std::string::npos)
        m_freteenSprite->addChild(object);
    IconItemUIBase::onParseUIComponent(child, object);
}

void LoginBonusUI::onConstructed()
{
    createList();
    addListener();
    // Flattened only once all "bg_" parts are inside, since a flattened sprite draws from a stored
    // picture. Index 0 puts it behind the rows already added, and the title comes last so that it
    // lies above the ribbon.
    m_freteenSprite->flatten();
    m_freteenSprite->setTouchable(false);
    addChildAt(m_freteenSprite, 0);
    addTitle();
}

void LoginBonusUI::addTitle()
{
    const scene::DisplayObject* ribbon = findChild("bg_title");
    if (!ribbon)
        return;
    // Measured in this window's coordinates, because the title becomes a child of the window and
    // not of the ribbon.
    const scene::Rectangle band = ribbon->getBounds(this);
    // Centred on the ribbon's plate, the upper part of the picture above its folded ends.
    const double plate = band.height * 0.84;
    // The text box is 38 high. On a ribbon 100 high the plate is 84, so the title starts (84 - 38)
    // / 2 = 23 below the ribbon's top.
    const double height = TITLE_SIZE + 8;
    auto title =
        std::make_shared<ui::KvTextField>(static_cast<std::int32_t>(band.width), static_cast<std::int32_t>(height),
                                          ui::DiversityManager::getString(TEXTS, "title"),
                                          ui::GameFontManager::UI_FONT_NAME, TITLE_SIZE, TITLE_COLOR, true);
    title->setName(TITLE_NAME);
    title->setHAlign("center");
    title->setTouchable(false);
    title->setX(band.x);
    title->setY(band.y + (plate - height) / 2);
    addChild(title);
}

void LoginBonusUI::createList()
{
    const base::JsonValue* awards = base::JSONUtil::getObject(LoginBonusManager::getConfig(), {"loginAwards"}, nullptr);
    if (!awards || !awards->IsArray())
        return;
    // Places rows by table position, not by day number: x runs -531, -380.6, -230.2 and so on.
    double i = 0;
    for (const auto& entry : awards->GetArray()) {
        const std::int32_t days = base::JSONUtil::getInt(&entry, {"loginDays"});
        auto bar = std::make_shared<LoginBonusBarUI>(days);
        bar->setX(i * ROW_STEP + ROW_X);
        bar->setY(ROW_Y);
        ++i;
        addChild(bar);
        m_bonusItems[days] = bar;
        // The rows' slots join the window's own list, so their award icons are covered by
        // getIconAnchorage() too.
        for (const auto& slot : bar->getItemsAnchorage())
            m_iconAnchorList.push_back(slot);
    }
}

void LoginBonusUI::addListener()
{
    if (m_backButton && !m_backListener)
        m_backListener = m_backButton->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickBack(); });
    // After the manager's listener, which the run added when it started: the days are stored first.
    if (net::GameClient* client = game::GameContext::gameClient())
        m_notify = client->on<net::messages::LoginBonusGetNotify>([this](const auto&) { onLoginBonusNotify(); });
}

// Reached from both destory() and the destructor; a second pass finds the subscriptions already
// empty.
void LoginBonusUI::removeListener()
{
    m_backListener.reset();
    m_notify = {};
}

void LoginBonusUI::destory() { removeListener(); }

LoginBonusBarUI* LoginBonusUI::row(std::int32_t days) const
{
    const auto it = m_bonusItems.find(days);
    return it == m_bonusItems.end() ? nullptr : it->second.get();
}

// With login day 3 and days 1 and 2 fetched, rows 1 and 2 get the stamp, row 3 the button and row
// 4 neither, and the result is true. Before the first 4352 the list is null and the login day 0,
// so rows from day 1 on show neither.
bool LoginBonusUI::refreshRows()
{
    const std::int32_t loginDay = LoginBonusManager::loginDay();
    const std::vector<std::int32_t>* got = LoginBonusManager::loginGetDays();
    bool any = false;
    for (const auto& [days, bar] : m_bonusItems) {
        if (got && std::find(got->begin(), got->end(), days) != got->end()) {
            bar->fetched();
        } else if (loginDay >= days) {
            bar->canFetch();
            any = true;
        } else {
            bar->cannotFetch();
        }
    }
    return any;
}

void LoginBonusUI::onLoginBonusNotify()
{
    const bool any = refreshRows();
    m_environment.setSignMarker(any);
    if (any && m_isLogin)
        ui::KvUIManager::showUI(REG_UI_NAME, true, true);
    // Cleared after every notification, even one that opened nothing: a day that becomes fetchable
    // later sets the marker but does not pop the window up until setIsLogin(true) is called again.
    m_isLogin = false;
}

void LoginBonusUI::onShowUI()
{
    IconItemUIBase::onShowUI();
    // A window made after the last notification would otherwise show neither buttons nor stamps.
    refreshRows();
}

void LoginBonusUI::onClickBack()
{
    // shared_from_this() needs the window to be owned by a shared_ptr.
    ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()), false, true, false);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
}

void LoginBonusUI::onClickIcon(const IconPtr& icon, std::int32_t) { ui::GameTipsUI::showItemTips(icon); }

} // namespace kv::events
