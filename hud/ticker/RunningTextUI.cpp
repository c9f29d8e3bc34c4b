#include "hud/ticker/RunningTextUI.h"

#include "base/JSONUtil.h"
#include "base/Utf16.h"
#include "game/GameContext.h"
#include "game/player/NumberSetting.h"
#include "hud/HudArt.h"
#include "net/GameClient.h"
#include "net/messages/social/playerMsg.h"
#include "platform/Log.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/text/DiversityManager.h"

namespace kv::hud {

using net::messages::PlayerReceiveMsgNotify;
using net::messages::playerMsg::CommandCodeMessage;

RunningTextUI* RunningTextUI::inc()
{
    return dynamic_cast<RunningTextUI*>(ui::KvUIManager::getRegedUIInstance(REG_UI_NAME).get());
}

TickerNames RunningTextUI::namesWithRanks() const
{
    TickerNames names = m_names;
    if (!names.rank) {
        names.rank = [](std::int32_t rank) -> std::optional<TickerName> {
            std::string text = ui::DiversityManager::getString("equipRank", std::to_string(rank));
            if (text.empty())
                return std::nullopt;
            return TickerName{std::move(text), TickerText::colorOfRank(rank)};
        };
    }
    return names;
}

RunningTextUI::RunningTextUI()
    : KvUIBase(LAYOUT)
{
    member("pointMsg", m_pointMsg);
    if (net::GameClient* client = game::GameContext::gameClient())
        client->regNetCommand<PlayerReceiveMsgNotify>();
    if (const base::JsonValue* settings = game::NumberSetting::runningTextSettingConfig()) {
        // Zero or missing keeps the default.
        if (const double speed = base::JSONUtil::getNumber(settings, {"runningSpeed"}, 0); speed > 0)
            m_runSpeed = speed;
        if (const std::int32_t most = base::JSONUtil::getInt(settings, {"maxNumber"}, 0); most > 0)
            m_maxMsg = static_cast<std::size_t>(most);
    }
    // Listening from the start: the layout comes with the first show, and only an announcement shows the
    // ticker.
    m_listeners.on<PlayerReceiveMsgNotify>([this](const PlayerReceiveMsgNotify& notify) { receiveMsg(notify); });
}

RunningTextUI::~RunningTextUI() = default;

ui::KvUIBase::DisplayObjectPtr RunningTextUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return nullptr;
}

void RunningTextUI::onConstructed()
{
    if (!m_pointMsg) {
        // No layout: where the layout puts it. The window is shown centred, so this is off the screen's middle.
        m_pointMsg = std::make_shared<scene::Sprite>();
        m_pointMsg->setX(0);
        m_pointMsg->setY(112);
        addChild(m_pointMsg);
    }
    m_pointText = std::make_shared<scene::Sprite>();
    m_textBg = HudArt::image(UI_RES, "textBg", 800, 40, 0x101010);
    m_textBg->setTouchable(false);
    m_bgX = -m_textBg->width() * 0.5;
    m_textBg->setX(m_bgX);
    m_textBg->setY(BG_Y);
    m_pointMsg->addChild(m_textBg);
    m_pointMsg->addChild(m_pointText);
    const scene::Rectangle clip{m_textBg->x(), m_textBg->y(), m_textBg->width(), m_textBg->height()};
    m_pointMsg->setClipRect(&clip);
    setTouchable(false);
    freshInfo();
}

void RunningTextUI::receiveMsg(const PlayerReceiveMsgNotify& notify)
{
    if (notify.scope != SCROLL_SYSTEM)
        return;
    if (addMessage(notify.content, false))
        setShowUI(m_showUI);
}

bool RunningTextUI::addMessage(std::string_view value, bool isFirst)
{
    if (m_msgArr.size() >= m_maxMsg)
        return false;
    if (const std::size_t cut = base::utf16IndexToByteOffset(value, MAX_MESSAGE_UNITS); cut < value.size()) {
        platform::logWarning("RunningTextUI: an announcement of " + std::to_string(value.size()) +
                             " bytes was cut to " + std::to_string(MAX_MESSAGE_UNITS) + " UTF-16 units");
        value = value.substr(0, cut);
    }
    TickerLine line = TickerText::parse(value, namesWithRanks());
    if (isFirst)
        m_msgArr.push_front(std::move(line));
    else
        m_msgArr.push_back(std::move(line));
    return true;
}

void RunningTextUI::setShowUI(bool value)
{
    m_showUI = value;
    if (value) {
        if (!thisUiIsShow() && !m_msgArr.empty())
            ui::KvUIManager::centerShowUI(REG_UI_NAME, false);
    } else {
        ui::KvUIManager::closeUI(REG_UI_NAME);
    }
}

void RunningTextUI::onShowUI()
{
    KvUIBase::onShowUI();
    freshInfo();
    m_frame = subscribe(scene::Event::ENTER_FRAME, [this](scene::Event&) { onEnterFrame(); });
}

void RunningTextUI::onCloseUI()
{
    KvUIBase::onCloseUI();
    freshInfo();
    m_frame.reset();
}

void RunningTextUI::recoveryToInit()
{
    m_msgArr.clear();
    freshInfo();
}

void RunningTextUI::freshInfo()
{
    if (m_pointText)
        m_pointText->setX(-m_bgX);
    for (const auto& field : m_textArr) {
        field->removeFromParent();
        field->dispose();
    }
    m_textArr.clear();
}

void RunningTextUI::initText(const TickerLine& line)
{
    TickerLine pieces = TickerText::splitForFields(line, MAX_CODE);
    if (pieces.empty())
        pieces.push_back({});
    if (pieces.size() > MAX_FIELDS) {
        platform::logWarning("RunningTextUI: an announcement of " + std::to_string(pieces.size()) +
                             " pieces keeps its first " + std::to_string(MAX_FIELDS));
        pieces.resize(MAX_FIELDS);
    }
    double x = 0;
    const std::string font =
        ui::KvUIBase::defaultFontName().empty() ? std::string("Verdana") : ui::KvUIBase::defaultFontName();
    for (const TickerRun& piece : pieces) {
        auto field = std::make_shared<ui::KvTextField>(100, 36, "", font, 25, piece.color.value_or(TEXT_COLOR));
        field->setTouchable(false);
        field->setAutoSize("horizontal");
        field->setHAlign("left");
        field->setVAlign("center");
        field->setY(m_textBg ? m_textBg->y() : BG_Y);
        field->setText(piece.text);
        field->setX(x);
        m_pointText->addChild(field);
        m_textArr.push_back(field);
        x = field->x() + field->width() - FIELD_OVERLAP;
    }
}

void RunningTextUI::onEnterFrame()
{
    if (!m_pointText)
        return;
    if (m_textArr.empty()) {
        if (m_msgArr.empty()) {
            ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
            return;
        }
        TickerLine line = std::move(m_msgArr.front());
        m_msgArr.pop_front();
        initText(line);
    }
    m_pointText->setX(m_pointText->x() - m_runSpeed);
    bool finished = m_textArr.empty();
    if (!finished) {
        const auto& last = m_textArr.back();
        finished = m_pointText->x() + last->x() + last->width() < m_bgX;
    }
    if (!finished)
        return;
    if (!m_msgArr.empty())
        freshInfo();
    else
        ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
}

} // namespace kv::hud
