/*
 * Shows one activity as a card and reports taps on it while it is open. showData copies the item,
 * replaces the figure and ends in refurbishIsOpen, which can also be called alone when only the
 * open state changes. The opening texts are rebuilt from the stored item on each of these calls.
 * The figure is given the card's texture manager as a raw pointer, so removeMonster runs before a
 * new figure is made, in destory and in the destructor.
 */
#include "events/activity/ActivityTollgateUI.h"

#include "engine/core/JugglerManager.h"
#include "engine/texture/KvTextureManager.h"
#include "events/activity/ActivityAtlas.h"
#include "events/activity/ActivityEnvironment.h"
#include "game/map/GameRole.h"
#include "platform/Log.h"
#include "scene/display/Image.h"
#include "scene/text/TextField.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/controls/KvImageButton.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"

namespace kv::events {

namespace {

constexpr double TEXTURE_SCALE = 0.8;

// Keeps empty pieces and returns at least one: "a~b" gives "a" and "b", "a~" gives "a" and an
// empty piece, and text without the separator comes back whole.
std::vector<std::string> split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find(by); at != std::string::npos; at = text.find(by, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

// Puts the day numbers after the localized prefix, each followed by a space, so [1, 3] adds "1 3
// ". A value that is not an array leaves the prefix alone.
std::string weekdays(const base::JsonValue& days)
{
    std::string text = ui::DiversityManager::getString("activityUI", "week");
    if (days.IsArray())
        for (const auto& day : days.GetArray())
            text += std::to_string(base::JSONUtil::getInt(day, {}, 0)) + " ";
    return text;
}

} // namespace

ActivityTollgateUI::ActivityTollgateUI(ActivityEnvironment& environment)
    : KvUIBase(LAYOUT)
    , m_environment(environment)
    , m_texTureMan(std::make_unique<engine::KvTextureManager>(1))
{
    // Gives lookups an empty object to work on until the first showData.
    m_config.SetObject();
    member("txtLv", m_txtLv);
    member("txtName", m_txtName);
    member("monsterPoint", m_monsterPoint);
    member("noOpenImage", m_noOpenImage);
    member("txtOpenDate", m_txtOpenDate);
    member("txtOpenTime", m_txtOpenTime);
}

// Runs while m_texTureMan still exists, since members are destroyed only after this body.
ActivityTollgateUI::~ActivityTollgateUI() { removeMonster(); }

ui::KvUIBase::DisplayObjectPtr ActivityTollgateUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(ACTIVITY_UI_RES, child, TEXTURE_SCALE);
    // A location point becomes an empty sprite, which gives showData a parent to hang the figure
    // on.
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.base == ui::LayoutBase::Image)
        return ui::WindowKit::childImage(ACTIVITY_UI_RES, child, ui::WindowKit::Size::Child, TEXTURE_SCALE);
    return nullptr;
}

void ActivityTollgateUI::onConstructed()
{
    // The card takes every touch on it.
    for (scene::DisplayObject* part :
         {static_cast<scene::DisplayObject*>(m_txtLv.get()), static_cast<scene::DisplayObject*>(m_txtName.get()),
          static_cast<scene::DisplayObject*>(m_monsterPoint.get()),
          static_cast<scene::DisplayObject*>(m_txtOpenDate.get()),
          static_cast<scene::DisplayObject*>(m_txtOpenTime.get()),
          static_cast<scene::DisplayObject*>(m_noOpenImage.get())})
        if (part)
            part->setTouchable(false);
    m_touch = subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) {
        auto* touch = dynamic_cast<scene::TouchEvent*>(&event);
        // The open state is read when the touch ends, so refurbishIsOpen takes effect without
        // subscribing again.
        if (touch && touch->getTouch(this, scene::TouchPhase::ENDED) && m_isOpen)
            dispatchEventWith(ACTIVITY_EVENT);
    });
}

void ActivityTollgateUI::showData(const base::JsonValue* obj, bool isOpen)
{
    m_hasConfig = obj != nullptr;
    if (obj)
        m_config.copyFrom(*obj);
    else
        m_config.SetObject();
    if (m_txtLv)
        m_txtLv->setText(ui::DiversityManager::getString("actMapPiece", "lv") +
                         std::to_string(base::JSONUtil::getInt(&m_config, {"playerLevel"}, 0)));
    if (m_txtName)
        m_txtName->setText(base::JSONUtil::getStr(&m_config, {"actName"}));
    // The figure of the last item goes before the next one loads.
    removeMonster();
    // Three outcomes: no monster code leaves the card without a figure and without a message, a
    // code with no model is logged, and a code with a model gets an animated figure. If the layout
    // has no monsterPoint, the figure is created but not attached to the card.
    const std::string code = base::JSONUtil::getStr(&m_config, {"showMonster"});
    const std::string model = code.empty() ? std::string() : m_environment.monsterModelId(code);
    if (!model.empty()) {
        m_monster = game::GameMonster::create(code, model, m_texTureMan.get());
        m_monster->addToJuggler(engine::JugglerManager::uiJuggler());
        if (m_monsterPoint)
            m_monsterPoint->addChild(m_monster);
    } else if (!code.empty()) {
        platform::logWarning("activity card: no model for the monster " + code);
    }
    // Comes last because it builds the opening texts from the item stored above.
    refurbishIsOpen(isOpen);
}

void ActivityTollgateUI::refurbishIsOpen(bool isOpen)
{
    m_isOpen = isOpen;
    // The closed mark and both texts show only while the card is closed. The texts are still
    // written for an open card, so they are current if it closes later.
    ui::WindowKit::setVisible({m_noOpenImage.get(), m_txtOpenDate.get(), m_txtOpenTime.get()}, !isOpen);
    if (m_txtOpenDate)
        m_txtOpenDate->setText(dateText(config()));
    if (m_txtOpenTime)
        m_txtOpenTime->setText(hourText(config()));
}

// Joins the date ranges and the weekdays, whichever the item has, and falls back to the "allDate"
// text when it has neither. A dateLimit that is not an array is passed over.
std::string ActivityTollgateUI::dateText(const base::JsonValue* config)
{
    const base::JsonValue* dates = base::JSONUtil::getObject(config, {"dateLimit"});
    const base::JsonValue* days = base::JSONUtil::getObject(config, {"dayLimitInWeek"});
    if (dates && dates->IsArray()) {
        std::string text;
        for (const auto& entry : dates->GetArray()) {
            const std::string whole = base::JSONUtil::toText(entry);
            std::string part;
            for (const std::string& piece : split(whole, '~')) {
                // Year dropped: month-day.
                const std::vector<std::string> fields = split(piece, '-');
                std::string md;
                // Takes fields 1 and 2 only: with Y for the year, "Y-05-01" gives "05-01". A piece
                // without a dash gives an empty string.
                for (std::size_t i = 1; i < fields.size() && i <= 2; ++i)
                    md += (i > 1 ? "-" : "") + fields[i];
                if (whole.find('~') == std::string::npos) {
                    part += md + " ";
                } else {
                    part += md;
                    // The first half of a range finds no tilde in part yet and adds one; the
                    // second half finds it and adds just a space. "Y-05-01~Y-05-10" thus becomes
                    // "05-01~ 05-10 ", while a single date becomes "05-01 ".
                    part += part.find('~') == std::string::npos ? "~ " : " ";
                }
            }
            text += part;
        }
        if (days)
            text += weekdays(*days);
        return text;
    }
    if (days)
        return weekdays(*days);
    return ui::DiversityManager::getString("activityUI", "allDate");
}

// A missing limit means the "allDay" text, and a value that is not an array is shown as it is.
// Array entries are joined with commas, so ["10-12", "18-20"] gives "10-12,18-20".
std::string ActivityTollgateUI::hourText(const base::JsonValue* config)
{
    const base::JsonValue* hours = base::JSONUtil::getObject(config, {"timeLimitInDay"});
    if (!hours)
        return ui::DiversityManager::getString("activityUI", "allDay");
    if (!hours->IsArray())
        return base::JSONUtil::toText(*hours);
    std::string text;
    for (const auto& entry : hours->GetArray())
        text += (text.empty() ? "" : ",") + base::JSONUtil::toText(entry);
    return text;
}

void ActivityTollgateUI::removeMonster()
{
    // The early return and the final reset make repeated calls harmless, which matters because
    // destory and the destructor may both run for one card.
    if (!m_monster)
        return;
    m_monster->addToJuggler(nullptr);
    m_monster->destroy();
    m_monster->removeFromParent();
    m_monster.reset();
}

void ActivityTollgateUI::destory()
{
    removeMonster();
    KvUIBase::destory();
}

} // namespace kv::events
