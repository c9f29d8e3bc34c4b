/*
 * Queues announcements as parsed lines and scrolls them one at a time through a clipped strip.
 * receiveMsg passes a notification to addMessage, which parses it into the ring, and setShowUI
 * opens the window if needed. While the window is shown, onEnterFrame takes the line at the head,
 * has initText lay it out as text fields, and moves m_pointText left until the last field has
 * gone. An empty m_textArr is the sign that the next line is due, and freshInfo brings that state
 * about.
 */
#include "hud/ticker/RunningTextUI.h"

#include <algorithm>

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

TickerNames RunningTextUI::withRanks(TickerNames names)
{
    // A rank lookup supplied by the caller is kept. The default returns nothing for an empty text,
    // and the marker then stays as written.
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

// Reaches only announcements added later, because addMessage resolves the markers before it queues
// a line.
void RunningTextUI::setNames(TickerNames names) { m_names = withRanks(std::move(names)); }

RunningTextUI::RunningTextUI()
    : KvUIBase(LAYOUT)
    , m_names(withRanks({}))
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
    // The strip is centred on m_pointMsg: a width of 800 gives a left edge of -400 and a right
    // edge of 400.
    m_bgX = -m_textBg->width() * 0.5;
    m_textBg->setX(m_bgX);
    m_textBg->setY(BG_Y);
    m_pointMsg->addChild(m_textBg);
    m_pointMsg->addChild(m_pointText);
    const scene::Rectangle clip{m_textBg->x(), m_textBg->y(), m_textBg->width(), m_textBg->height()};
    // Clipping to the background hides the parts of a line that have not yet entered the strip or
    // have already left it.
    m_pointMsg->setClipRect(&clip);
    setTouchable(false);
    freshInfo();
}

void RunningTextUI::receiveMsg(const PlayerReceiveMsgNotify& notify)
{
    if (notify.scope != SCROLL_SYSTEM)
        return;
    // Applies the remembered setting rather than a plain true, so an arrival does not open a
    // ticker that was switched off; its line still waits in the queue.
    if (addMessage(notify.content, false))
        setShowUI(m_showUI);
}

bool RunningTextUI::addMessage(std::string_view value, bool isFirst)
{
    // The line on show no longer counts here, as it left the queue when it was taken.
    if (m_queued >= m_maxMsg)
        return false;
    if (const std::size_t cut = base::utf16IndexToByteOffset(value, MAX_MESSAGE_UNITS); cut < value.size()) {
        platform::logWarning("RunningTextUI: an announcement of " + std::to_string(value.size()) +
                             " bytes was cut to " + std::to_string(MAX_MESSAGE_UNITS) + " UTF-16 units");
        value = value.substr(0, cut);
    }
    // Every kept slot is in use. The ring is turned so that its oldest line sits at index 0 before
    // it grows; otherwise the new slot would land in the middle of the order. With three slots and
    // head 2, the order 2, 0, 1 becomes 0, 1, 2 and the new slot is 3.
    if (m_queued == m_queue.size()) {
        std::rotate(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(m_queueHead), m_queue.end());
        m_queueHead = 0;
        m_queue.emplace_back();
    }
    const std::size_t size = m_queue.size();
    // A first message goes into the slot before the head, wrapping round: with head 0 and four
    // slots that is slot 3. Adding size before subtracting keeps the unsigned value from going
    // below zero.
    const std::size_t slot = isFirst ? (m_queueHead + size - 1) % size : (m_queueHead + m_queued) % size;
    TickerText::parse(value, m_names, m_queue[slot], m_runs);
    if (isFirst)
        m_queueHead = slot;
    ++m_queued;
    return true;
}

void RunningTextUI::setShowUI(bool value)
{
    m_showUI = value;
    if (value) {
        // Nothing opens for an empty queue, since the first frame would close the window again.
        if (!thisUiIsShow() && m_queued > 0)
            ui::KvUIManager::centerShowUI(REG_UI_NAME, false);
    } else {
        ui::KvUIManager::closeUI(REG_UI_NAME);
    }
}

void RunningTextUI::onShowUI()
{
    KvUIBase::onShowUI();
    // Starts from an empty strip, so the first frame takes a line from the queue.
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
    // Drops the waiting lines by resetting the counters only; the slots stay for reuse.
    m_queueHead = 0;
    m_queued = 0;
    freshInfo();
}

void RunningTextUI::destory()
{
    // The kept fields off the strip are not among the children the window disposes.
    for (const auto& field : m_fields)
        if (!field->parent())
            field->dispose();
    m_fields.clear();
    m_textArr.clear();
    KvUIBase::destory();
}

void RunningTextUI::freshInfo()
{
    // Back to the right edge of the strip, where the next line enters.
    if (m_pointText)
        m_pointText->setX(-m_bgX);
    // Kept for the next line, which writes its texts over theirs.
    for (const auto& field : m_textArr)
        field->removeFromParent();
    m_textArr.clear();
}

std::shared_ptr<ui::KvTextField> RunningTextUI::makeField() const
{
    const std::string font =
        ui::KvUIBase::defaultFontName().empty() ? std::string("Verdana") : ui::KvUIBase::defaultFontName();
    auto field = std::make_shared<ui::KvTextField>(100, 36, "", font, 25, TEXT_COLOR);
    field->setTouchable(false);
    // The width follows the text, and initText relies on that to place the next field.
    field->setAutoSize("horizontal");
    field->setHAlign("left");
    field->setVAlign("center");
    field->setY(m_textBg ? m_textBg->y() : BG_Y);
    return field;
}

void RunningTextUI::initText(const TickerLine& line)
{
    TickerText::splitForFields(line, MAX_CODE, m_pieces);
    // An announcement without text still gets one empty field, so m_textArr is not empty after
    // this call.
    if (m_pieces.empty())
        m_pieces.emplace_back();
    if (m_pieces.size() > MAX_FIELDS) {
        platform::logWarning("RunningTextUI: an announcement of " + std::to_string(m_pieces.size()) +
                             " pieces keeps its first " + std::to_string(MAX_FIELDS));
        m_pieces.resize(MAX_FIELDS);
    }
    m_textArr.clear();
    double x = 0;
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        if (i == m_fields.size())
            m_fields.push_back(makeField());
        const std::shared_ptr<ui::KvTextField>& field = m_fields[i];
        field->setColor(m_pieces[i].color.value_or(TEXT_COLOR));
        field->setText(m_pieces[i].text);
        field->setX(x);
        m_pointText->addChild(field);
        m_textArr.push_back(field);
        // Read after setText, which changes the width. Fields overlap by 6: a first field 150 wide
        // puts the second at 144.
        x = field->x() + field->width() - FIELD_OVERLAP;
    }
}

void RunningTextUI::onEnterFrame()
{
    if (!m_pointText)
        return;
    if (m_textArr.empty()) {
        // Nothing on show and nothing waiting: the window closes itself.
        if (m_queued == 0) {
            ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
            return;
        }
        // Copied, not moved: both the queue's room and the line on show keep their strings' room.
        m_line = m_queue[m_queueHead];
        m_queueHead = (m_queueHead + 1) % m_queue.size();
        --m_queued;
        initText(m_line);
    }
    m_pointText->setX(m_pointText->x() - m_runSpeed);
    bool finished = m_textArr.empty();
    if (!finished) {
        const auto& last = m_textArr.back();
        // The line is done when the right edge of its last field passes the left edge of the
        // strip. One field 200 wide, starting at 400 and moving 5 per frame, must get below -600,
        // which takes 201 frames.
        finished = m_pointText->x() + last->x() + last->width() < m_bgX;
    }
    if (!finished)
        return;
    // Clearing the fields lets the next frame take the next line.
    if (m_queued > 0)
        freshInfo();
    else
        ui::KvUIManager::closeUI(std::static_pointer_cast<KvUIBase>(shared_from_this()));
}

} // namespace kv::hud
