/*
 * Checks the records of a guide table again and again and puts up or takes down a tutorial sprite
 * for each. initConfig indexes the table by id and by window name, and start drives the checks
 * from a timer and from window events. The window path and the town path both wrap their screen in
 * a Host, then go through checkGuidesOf to checkGuide, which either calls showGuide or removes
 * what was shown. m_shown links one check to the next: an id found there has been built already,
 * so later checks only place its sprite and renew a missing mask.
 */
#include "hud/guide/NoviceGuide.h"

#include "base/RecordDocument.h"
#include "hud/HudServices.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <optional>
#include <sstream>

#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/map/KvMapDisplay.h"
#include "engine/sound/GameSoundManager.h"
#include "game/macro/ClientActionMacro.h"
#include "game/player/ConditionManager.h"
#include "hud/guide/NoviceGuideMaskShape.h"
#include "hud/guide/NoviceGuideRules.h"
#include "hud/town/MainMap.h"
#include "platform/Log.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/KvUiEvent.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"

namespace kv::hud {

NoviceGuide* NoviceGuide::current()
{
    HudServices* run = HudServices::current();
    return run ? run->guide() : nullptr;
}

namespace {

// Reads a key as text. A number is spelled by std::to_string, so 7 becomes "7.000000"; a missing
// key or any other kind gives an empty string, which showGuide takes as "this part is not wanted".
std::string text(const base::JsonValue& guide, std::string_view key)
{
    const base::JsonValue* value = base::JSONUtil::getObject(&guide, {key}, nullptr);
    if (!value)
        return {};
    if (value->IsString())
        return value->GetString();
    if (value->IsNumber())
        return std::to_string(value->GetDouble());
    return {};
}

// A position key applies when it is a non-zero number or numeric text.
std::optional<double> position(const base::JsonValue& object, std::string_view key)
{
    const base::JsonValue* value = base::JSONUtil::getObject(&object, {key}, nullptr);
    if (!value)
        return std::nullopt;
    double number = 0;
    if (value->IsNumber()) {
        number = value->GetDouble();
    } else if (value->IsString()) {
        // The whole string must be the number: reading "12" runs into the end and passes, while
        // "12px" or "12 " stops before the end and counts as no position.
        std::istringstream in(value->GetString());
        if (!(in >> number) || !in.eof())
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Zero means "not given", so the object keeps the coordinate it already has instead of being
    // moved to 0.
    if (number == 0 || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// The axes are independent: a record with only an x moves the object sideways and leaves its y
// alone.
void place(scene::DisplayObject& object, const base::JsonValue& config, std::string_view xKey, std::string_view yKey)
{
    if (auto x = position(config, xKey))
        object.setX(*x);
    if (auto y = position(config, yKey))
        object.setY(*y);
}

// Gives exactly four numbers, or an empty list when there is no usable rectangle. An entry that is
// not a finite number becomes 0 so that the others keep their places; entries after the fourth are
// ignored.
std::vector<double> maskRectOf(const base::JsonValue& guide)
{
    std::vector<double> rect;
    const base::JsonValue* value = base::JSONUtil::getObject(&guide, {"maskRect"}, nullptr);
    if (!value || !value->IsArray() || value->Size() < 4)
        return rect;
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
        const base::JsonValue& v = (*value)[i];
        rect.push_back(v.IsNumber() && std::isfinite(v.GetDouble()) ? v.GetDouble() : 0);
    }
    return rect;
}

// Makes the same test as maskRectOf without building a list, since it runs at every check. The two
// must agree: if this one accepted more, showGuide would ask at every check for a mask that
// showGuideMask then declines.
bool hasMaskRect(const base::JsonValue& guide)
{
    const base::JsonValue* value = base::JSONUtil::getObject(&guide, {"maskRect"}, nullptr);
    return value && value->IsArray() && value->Size() >= 4;
}

} // namespace

// The default passes on the whole line and ignores the split name and arguments, which are there
// for overriding environments.
bool NoviceGuideEnvironment::runMacro(const std::string& line, const std::string&, const std::vector<std::string>&)
{
    return game::ClientActionMacro::doClientActionMacro(line, game::MacroSource::Tutorial);
}

// The environment is kept by reference and must outlive the guide. Without run services at this
// moment the slot stays unfilled, and the guide works only through direct calls.
NoviceGuide::NoviceGuide(NoviceGuideEnvironment& environment)
    : m_environment(environment)
{
    if (HudServices* run = HudServices::current())
        run->fillGuide(this);
}

NoviceGuide::~NoviceGuide()
{
    // The timer and the subscriptions call back into this object, so they end before the sprites
    // and the mask are taken apart. The display layers share ownership of those sprites, so each
    // must be removed from its parent; dropping m_shown alone would leave them on the screen.
    m_timer.reset();
    m_windowChanges.clear();
    for (auto& [id, sprite] : m_shown)
        sprite->removeFromParent();
    if (m_guideMask)
        m_guideMask->clearMask();
    if (HudServices* run = HudServices::current())
        run->emptyGuide(this);
}

void NoviceGuide::initConfig(const base::JsonValue* config)
{
    // Both indexes hold bare pointers into m_config, so they are emptied before the old document
    // is let go. Pointers given out by getNoviceGuideConfigById end with it too. Guides already on
    // display stay in m_shown.
    m_byId.clear();
    m_byUI.clear();
    m_config = std::make_shared<base::TableDocument>();
    if (!config || !config->IsArray())
        return;
    m_config->CopyFrom(*config, m_config->GetAllocator());
    for (const base::JsonValue& guide : m_config->GetArray()) {
        if (!guide.IsObject())
            continue;
        const std::string id = text(guide, "guideId");
        // With a duplicate id the last record wins here, while the window index keeps both records
        // and both are checked.
        m_byId[id] = &guide;
        m_byUI[text(guide, "atUI")].push_back(&guide);
    }
}

const base::JsonValue* NoviceGuide::getNoviceGuideConfigById(std::string_view guideId) const
{
    const auto it = m_byId.find(guideId);
    return it == m_byId.end() ? nullptr : it->second;
}

std::size_t NoviceGuide::guideCountOf(std::string_view uiName) const
{
    const auto it = m_byUI.find(uiName);
    return it == m_byUI.end() ? 0 : it->second.size();
}

// A second call replaces the timer and the subscriptions, so checks are not doubled. If the window
// layer does not exist yet, nothing is subscribed and the timer alone drives the checks.
void NoviceGuide::start(platform::EventLoop& loop)
{
    m_timer = std::make_unique<platform::Timer>(loop);
    m_timer->startRepeating(NoviceGuideRules::CHECK_MS, [this] { checkAllUINoviceGuide(); });
    // A window that opens or closes is checked at once: the mask of a guide whose condition it ends would
    // otherwise refuse the player's taps on the new window until the next poll.
    m_windowChanges.clear();
    if (scene::Sprite* layer = ui::KvUIManager::uiSprite()) {
        for (const std::string_view type : {ui::KvUiEvent::ONSHOWUI, ui::KvUiEvent::ONREMOVEDUI})
            m_windowChanges.push_back(layer->subscribe(type, [this](scene::Event&) { checkAllUINoviceGuide(); }));
    }
}

void NoviceGuide::checkAllUINoviceGuide()
{
    if (scene::Sprite* layer = ui::KvUIManager::uiSprite()) {
        // The count is read anew on each pass because a guide's macros may open or close windows
        // during the loop. Children that are not KvUIBase windows are passed over.
        for (std::int32_t i = 0; i < layer->numChildren(); ++i) {
            if (auto* window = dynamic_cast<ui::KvUIBase*>(layer->getChildAt(i)))
                checkIntactUINoviceGuide(*window);
        }
    }
    checkIntactMainMapNoviceGuide();
}

void NoviceGuide::checkIntactUINoviceGuide(ui::KvUIBase& window)
{
    const auto it = m_byUI.find(window.name());
    if (it == m_byUI.end())
        return;
    Host host;
    host.object = &window;
    host.layer = window.noviceGuideSprite();
    // The lambda holds the window by reference, so this Host is good only for the length of this
    // call and must not be stored.
    host.pointOf = [&window](const std::string& target) {
        scene::Point point;
        window.getElementPoint(target, &point);
        return point;
    };
    checkGuidesOf(window.name(), host);
}

void NoviceGuide::checkGuidesOf(std::string_view uiName, const Host& host)
{
    // Found again at each step, not copied: a guide's macros may show or close windows, which checks the guides
    // again from inside this loop, and a periodic check then allocates nothing.
    for (std::size_t i = 0;; ++i) {
        // A nested check may have changed the table, so both the entry and the index are tested
        // before use.
        const auto it = m_byUI.find(uiName);
        if (it == m_byUI.end() || i >= it->second.size())
            return;
        checkGuide(*it->second[i], host);
    }
}

void NoviceGuide::checkIntactMainMapNoviceGuide()
{
    MainMap* map = m_environment.mainMap();
    const auto it = m_byUI.find(NoviceGuideRules::MAIN_MAP);
    // A town that exists but is not on the stage is skipped; its guides are then neither shown nor
    // removed until it comes back.
    if (!map || !map->stage() || it == m_byUI.end())
        return;
    Host host;
    host.object = map;
    host.layer = map->noviceGuideSprite();
    host.isMainMap = true;
    host.pointOf = [map](const std::string& target) {
        return map->getElementPoint(target, scene::Point{}).value_or(scene::Point{});
    };
    checkGuidesOf(NoviceGuideRules::MAIN_MAP, host);
}

void NoviceGuide::checkGuide(const base::JsonValue& guide, const Host& host)
{
    const std::string id = text(guide, "guideId");
    // One record that fails is told once and never stops the others.
    try {
        // A record without a condition, or with an empty object, holds at all times and so never
        // ends by itself. Anything else is left to ConditionManager.
        const base::JsonValue* condition = base::JSONUtil::getObject(&guide, {"condition"}, nullptr);
        // Checked every half second and never told: the conditions compose no failure text.
        const bool holds = !condition || (condition->IsObject() && condition->MemberCount() == 0) ||
                           game::ConditionManager::holds(condition);
        if (holds) {
            showGuide(guide, host);
            return;
        }
        if (const auto it = m_shown.find(id); it != m_shown.end()) {
            it->second->removeFromParent();
            it->second->dispose();
            m_shown.erase(it);
        }
        // Holes are kept per screen, not per guide, so the mask is asked about the host object.
        // Guides without a rectangle must not touch it, or their end would take away a hole that
        // another guide on the same screen asked for.
        if (m_guideMask && hasMaskRect(guide) && m_guideMask->holds(host.object))
            m_guideMask->removeMask(host.object);
    } catch (const std::exception& error) {
        // insert reports true only for an id not seen before, which keeps a broken record from
        // writing to the log at every check.
        if (m_failedLogged.insert(id).second)
            platform::logError("guide " + id + " failed: " + error.what());
    }
}

// The first call for an id builds the sprite, starts its sound and runs its macros. Later calls
// find it in m_shown and skip all of that, so they can be repeated at every poll.
void NoviceGuide::showGuide(const base::JsonValue& guide, const Host& host)
{
    const std::string id = text(guide, "guideId");
    std::shared_ptr<scene::Sprite> sprite;
    if (const auto it = m_shown.find(id); it != m_shown.end()) {
        sprite = it->second;
        // A hole the mask dropped (a window came or went) is asked for again while the guide shows.
        if (hasMaskRect(guide) && !isGuideMask())
            showGuideMask(guide, host);
    } else {
        sprite = std::make_shared<scene::Sprite>();
        // The sprite lies above the very thing the player is to tap, so it must let touches
        // through.
        sprite->setTouchable(false);
        const std::string frame = text(guide, "guideFrameUrd");
        if (!frame.empty()) {
            if (NoviceGuideRules::isSafeResourceName(frame)) {
                auto picture = std::make_shared<engine::KvMapDisplay>(frame);
                place(*picture, guide, "guideX", "guideY");
                sprite->addChild(picture);
            } else {
                platform::logWarning("guide " + id + ": refused the picture name " + frame);
            }
        }
        addEffects(*sprite, guide, id);
        const std::string words = text(guide, "guideText");
        if (!words.empty()) {
            const std::string font = ui::KvUIBase::defaultFontName().empty()
                                         ? std::string(ui::GameFontManager::NORMAL_FONT_NAME)
                                         : ui::KvUIBase::defaultFontName();
            auto field = std::make_shared<ui::KvTextField>(240, 256, words, font, 24, NoviceGuideRules::TEXT_COLOR);
            field->setHAlign("left");
            field->setVAlign("top");
            place(*field, guide, "textX", "textY");
            sprite->addChild(field);
        }
        if (hasMaskRect(guide))
            showGuideMask(guide, host);
        const std::string sound = text(guide, "guideSound");
        if (!sound.empty()) {
            if (NoviceGuideRules::isSafeResourceName(sound)) {
                // Only one guide sound is kept at a time: the earlier one is stopped before its
                // handle is overwritten, as nothing could stop it afterwards.
                if (!m_lastGuideMusic.empty())
                    engine::GameSoundManager::stopEffectSound(m_lastGuideMusic);
                m_lastGuideMusic = engine::GameSoundManager::playEffectSound(sound, 1, true, false);
            } else {
                platform::logWarning("guide " + id + ": refused the sound name " + sound);
            }
        }
        // Shown before its macros run: a window they close checks the guides again, and this one must then
        // count as shown rather than start its macros once more.
        m_shown[id] = sprite;
        runMacros(guide);
        // Comparing the sprite, not just the id, matters: the macros may have ended this guide and
        // a nested check shown it anew with another sprite. Going on with the old one would put a
        // second copy on the layer that m_shown no longer knows.
        if (const auto it = m_shown.find(id); it == m_shown.end() || it->second != sprite)
            return; // the macros ended the guide's condition
        if (host.isMainMap) {
            // Asked once, when the guide first appears. Repeating it at each poll would apply the
            // request again while the player is using the town.
            if (auto* map = dynamic_cast<MainMap*>(host.object))
                map->setShowAppoint(text(guide, "guideTarget"), base::JSONUtil::getInt(&guide, {"mainX"}, 0));
        }
    }
    // Worked out at every check, so the sprite follows a target that has moved since the last one.
    const scene::Point at = host.pointOf ? host.pointOf(text(guide, "guideTarget")) : scene::Point{};
    sprite->setX(at.x);
    sprite->setY(at.y);
    // Without a layer the guide still counts as shown, and a later check attaches it as soon as
    // its host has one.
    if (host.layer)
        host.layer->addChild(sprite);
}

// Each entry stands alone: one without a code, with a refused name or with no effect behind it is
// skipped, and the rest are still added.
void NoviceGuide::addEffects(scene::Sprite& sprite, const base::JsonValue& guide, const std::string& id)
{
    const base::JsonValue* effects = base::JSONUtil::getObject(&guide, {"guideEffects"}, nullptr);
    if (!effects || !effects->IsArray())
        return;
    for (const base::JsonValue& entry : effects->GetArray()) {
        const std::string code = entry.IsObject() ? text(entry, "effectCode") : std::string();
        if (code.empty())
            continue;
        if (!NoviceGuideRules::isSafeResourceName(code)) {
            platform::logWarning("guide " + id + ": refused the effect code " + code);
            continue;
        }
        auto effect = engine::KvEffectManager::getEffectByCode(code, 3);
        if (!effect)
            continue;
        place(*effect, entry, "effectX", "effectY");
        effect->playEffect(-1, 0, engine::JugglerManager::uiJuggler(), true);
        sprite.addChild(effect);
    }
}

void NoviceGuide::showGuideMask(const base::JsonValue& guide, const Host& host)
{
    const std::vector<double> rect = maskRectOf(guide);
    if (rect.empty() || !host.object)
        return;
    if (!m_guideMask)
        m_guideMask = std::make_shared<NoviceGuideMaskShape>();
    const std::string target = text(guide, "maskTarget");
    std::optional<scene::Point> offset;
    // A target at exactly (0, 0) is taken as not found. The offset then stays empty, and
    // addMaskRect keeps the one it learned earlier for this screen, if any.
    if (!target.empty() && host.pointOf) {
        const scene::Point point = host.pointOf(target);
        if (point.x != 0 || point.y != 0)
            offset = point;
    }
    m_guideMask->addMaskRect(rect, host.object, offset, host.isMainMap);
}

// Splits each line at white space: "a b c" gives the name a and the arguments b and c. Only the
// name is held against the allow-list; a refused line is logged and the next one still runs.
void NoviceGuide::runMacros(const base::JsonValue& guide)
{
    const base::JsonValue* macros = base::JSONUtil::getObject(&guide, {"clientMacro"}, nullptr);
    if (!macros || !macros->IsArray())
        return;
    for (const base::JsonValue& line : macros->GetArray()) {
        if (!line.IsString())
            continue;
        std::istringstream words(line.GetString());
        std::string name;
        words >> name;
        std::vector<std::string> args;
        for (std::string arg; words >> arg;)
            args.push_back(arg);
        if (!NoviceGuideRules::isAllowedMacro(name)) {
            platform::logWarning("guide: the macro \"" + name + "\" is not one a guide may run");
            continue;
        }
        // Noted before the call, whose result is not looked at, so the list also holds lines that
        // could not run.
        m_macrosRun.emplace_back(line.GetString());
        m_environment.runMacro(line.GetString(), name, args);
    }
}

bool NoviceGuide::isGuideMask() const { return m_guideMask && m_guideMask->isShown(); }

// The pointer is borrowed from m_shown and may dangle once the guide's condition fails.
scene::Sprite* NoviceGuide::shownGuide(std::string_view guideId) const
{
    const auto it = m_shown.find(guideId);
    return it == m_shown.end() ? nullptr : it->second.get();
}

} // namespace kv::hud
