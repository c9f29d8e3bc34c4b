/*
 * Builds two damage displays: a number that shrinks into place over a role, and a chain's total on
 * a sliding panel. Both reach their shared state through numbers(), which looks up the battle
 * layer's HeapNumbers on each call and may find none. When a per-role number ends its pass or is
 * disposed, keepForReuse takes it out of the role table and into the pool, where create looks
 * first for the next number. Totals stay out of the pool and share only the panel texture.
 * HeapNumbers::clear lets go of the panel, the table and the pool together.
 */
#include "battle/roles/HeapNumberEffect.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/BattleServices.h"
#include "platform/Log.h"
#include "scene/animation/Transitions.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/textures/RenderTexture.h"
#include "ui/font/GameFontManager.h"
#include "ui/texture/CommonAtlas.h"

namespace kv::battle {

namespace {

// Null without the battle layer's services: numbers are then made anew and nothing keeps them.
HeapNumbers* numbers()
{
    BattleServices* services = BattleServices::current();
    return services ? &services->numbers() : nullptr;
}

} // namespace

HeapNumberEffect::HeapNumberEffect(bool isCs)
    : m_isCs(isCs)
{
    m_timeLimit = TIME_LIMIT_MS;
}

std::shared_ptr<HeapNumberEffect> HeapNumberEffect::create(std::int32_t num, bool isCs)
{
    if (HeapNumbers* state = numbers()) {
        auto& kept = state->kept;
        // The newest one nothing holds any more (a juggler's pass may still hold one it let go this frame).
        for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
            // A count of 1 means the pool is the sole holder. Anything higher is skipped, since
            // restarting that number would change it under its other holder.
            if (it->use_count() != 1)
                continue;
            std::shared_ptr<HeapNumberEffect> effect = std::move(*it);
            // The pointer has been moved out, so this removes an empty slot. A reverse iterator's
            // base() lies one past its element: with three kept and the last one chosen,
            // std::next(it).base() is begin() + 2, the chosen slot itself.
            kept.erase(std::next(it).base());
            effect->restartForReuse(3);
            // The variant is set before initNumber, since font, size and scale depend on it. The
            // old role id goes too, or keepForReuse would later look up a role this number is no
            // longer shown on.
            effect->m_isCs = isCs;
            effect->m_roleId.clear();
            effect->initNumber(num);
            return effect;
        }
    }
    auto effect = std::make_shared<HeapNumberEffect>(isCs);
    effect->init(nullptr, 3, nullptr);
    effect->keepBuiltState();
    effect->initNumber(num);
    return effect;
}

ShownNumbers* HeapNumberEffect::shown()
{
    HeapNumbers* state = numbers();
    return state ? &state->shown : nullptr;
}

std::size_t HeapNumberEffect::keptCount()
{
    const HeapNumbers* state = numbers();
    return state ? state->kept.size() : 0;
}

// The moved-from table is left with no rows and a count of 0, which keeps m_used within
// m_rows.size(); a leftover count would make end() point past the rows.
ShownNumbers::ShownNumbers(ShownNumbers&& other) noexcept
    : m_rows(std::move(other.m_rows))
    , m_used(std::exchange(other.m_used, 0))
{
    other.m_rows.clear();
}

ShownNumbers& ShownNumbers::operator=(ShownNumbers&& other) noexcept
{
    if (this != &other) {
        m_rows = std::move(other.m_rows);
        m_used = std::exchange(other.m_used, 0);
        other.m_rows.clear();
    }
    return *this;
}

// The scan stops at m_used, so old ids left in spare rows are not matched.
ShownNumbers::iterator ShownNumbers::find(std::string_view id)
{
    for (auto row = begin(); row != end(); ++row) {
        if (row->first == id)
            return row;
    }
    return end();
}

const std::shared_ptr<HeapNumberEffect>& ShownNumbers::at(std::string_view id)
{
    auto row = find(id);
    if (row == end())
        throw std::out_of_range("no number shown on that role");
    return row->second;
}

// Returns the id's row, or takes the first spare one for it with a null number for the caller to
// fill. The reference lasts only until rows move: a later insert may reallocate, and an erase may
// swap another row into its place.
std::shared_ptr<HeapNumberEffect>& ShownNumbers::operator[](std::string_view id)
{
    if (auto row = find(id); row != end())
        return row->second;
    // A row is built only when no spare is left. Room is reserved for 16 at first and then
    // doubled, so a seventeenth role shown at once asks for 32.
    if (m_used == m_rows.size()) {
        if (m_rows.capacity() == m_rows.size())
            m_rows.reserve(std::max<std::size_t>(16, m_rows.size() * 2));
        m_rows.emplace_back();
    }
    value_type& row = m_rows[m_used++];
    row.first.assign(id);
    row.second.reset();
    return row.second;
}

// Order is not kept: erasing A from A, B, C leaves C, B in use and A's row as the spare third.
// Only the row's place changes, so both strings keep their buffers.
void ShownNumbers::erase(iterator row)
{
    if (row == end())
        return;
    // The last row in use takes its place; the number it held goes with the row let go.
    const iterator last = end() - 1;
    if (row != last) {
        row->first.swap(last->first);
        row->second.swap(last->second);
    }
    // Held in a local so that the number is released after m_used has dropped: if this was the
    // last reference, its destruction meets a table that already lacks the row.
    std::shared_ptr<HeapNumberEffect> gone = std::move(last->second);
    --m_used;
}

std::size_t ShownNumbers::erase(std::string_view id)
{
    auto row = find(id);
    if (row == end())
        return 0;
    erase(row);
    return 1;
}

void ShownNumbers::clear()
{
    for (auto row = begin(); row != end(); ++row)
        row->second.reset();
    m_used = 0;
}

void HeapNumberEffect::createNumberText(std::int32_t num)
{
    const std::string_view font =
        m_isCs ? ui::GameFontManager::CS_DAMAGE_NUMBER_FONT : ui::GameFontManager::NORMAL_DAMAGE_NUMBER_FONT;
    const double size = m_isCs ? 18 : 16;
    if (!m_numberText) {
        // Made under the longer of its two fonts' names: a pooled number switched between them never grows the
        // field's strings.
        constexpr std::string_view longer =
            ui::GameFontManager::NORMAL_DAMAGE_NUMBER_FONT.size() >= ui::GameFontManager::CS_DAMAGE_NUMBER_FONT.size()
                ? ui::GameFontManager::NORMAL_DAMAGE_NUMBER_FONT
                : ui::GameFontManager::CS_DAMAGE_NUMBER_FONT;
        m_numberText = std::make_shared<scene::TextField>(500, 100, "", longer, size, 0xFFFFFF, false);
    }
    // Font, size, text and scale are set on each call, because a reused field still carries the
    // values of its last showing, perhaps in the other variant.
    m_numberText->setFontName(font);
    m_numberText->setFontSize(size);
    // Sixteen characters hold any std::int32_t: the longest, -2147483648, takes eleven. to_chars
    // writes no terminator, hence the length taken from end.
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, num);
    m_numberText->setText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    m_numberText->setColor(0xFFFFFF);
    m_numberText->setBold(false);
    m_numberText->setVAlign("center");
    m_numberText->setY(-200);
    // The starting scale, which createNumberTween brings down to 1.0. The pivot is the middle of
    // the 500 by 100 field, so the number shrinks about its centre.
    const double scale = m_isCs ? 2.5 : 2.0;
    m_numberText->setScaleX(scale);
    m_numberText->setScaleY(scale);
    m_numberText->setPivotX(250);
    m_numberText->setPivotY(50);
    if (m_numberText->parent() != this)
        addChild(m_numberText);
}

void HeapNumberEffect::createNumberTween()
{
    if (!m_numberText)
        return;
    m_numberTween = numberTweenOf(m_numberText, TWEEN_SECONDS, scene::Transitions::LINEAR);
    m_numberTween->scaleTo(1.0);
}

// With auto-dispose on, the end of the pass offers the number to the pool and disposes it only
// when it is not kept; with it off, KvEffect handles the ending and the pool is not involved.
void HeapNumberEffect::completeEffect()
{
    if (!m_completeAutoDispose) {
        engine::KvEffect::completeEffect();
        return;
    }
    if (!keepForReuse())
        KvNumberEffect::dispose();
}

bool HeapNumberEffect::keepForReuse()
{
    // The table, the parent's list or the juggler may hold the last reference.
    std::shared_ptr<HeapNumberEffect> self = std::static_pointer_cast<HeapNumberEffect>(shared_from_this());
    HeapNumbers* state = numbers();
    if (!state)
        return false;
    // The row is erased only if it still holds this very number; a newer one that has replaced it
    // on the role stays. This comes before the size check, so a number turned away by a full pool
    // has left the table as well.
    if (!m_roleId.empty()) {
        ShownNumbers& table = state->shown;
        if (auto found = table.find(m_roleId); found != table.end() && found->second.get() == this)
            table.erase(found);
    }
    auto& kept = state->kept;
    if (kept.size() >= POOL_LIMIT)
        return false;
    // One reservation covers the whole limit, so push_back does not reallocate as the pool fills.
    if (kept.capacity() < POOL_LIMIT)
        kept.reserve(POOL_LIMIT);
    detachFromScene();
    parkNumberTween();
    kept.push_back(std::move(self));
    return true;
}

void HeapNumberEffect::dispose()
{
    if (isDisposed())
        return;
    if (!keepForReuse())
        KvNumberEffect::dispose();
}

void HeapTotleNumberEffect::completeEffect() { engine::KvEffect::completeEffect(); }

HeapTotleNumberEffect::HeapTotleNumberEffect(bool isCs)
    : m_numberPoint(std::make_shared<scene::Sprite>())
    , m_isCs(isCs)
{
    m_timeLimit = TIME_LIMIT_MS;
}

std::shared_ptr<HeapTotleNumberEffect> HeapTotleNumberEffect::create(std::int32_t num, bool isCs)
{
    auto effect = std::make_shared<HeapTotleNumberEffect>(isCs);
    effect->init(nullptr, 3, nullptr);
    effect->initNumber(num);
    effect->addChild(effect->m_numberPoint);
    return effect;
}

std::int32_t HeapTotleNumberEffect::backgroundDrawCount()
{
    const HeapNumbers* state = numbers();
    return state ? state->panelDraws : 0;
}

std::shared_ptr<scene::RenderTexture> HeapTotleNumberEffect::renderTexture()
{
    const HeapNumbers* state = numbers();
    return state ? state->panel : nullptr;
}

void HeapTotleNumberEffect::clearAll()
{
    if (HeapNumbers* state = numbers())
        state->clear();
}

void HeapNumbers::clear()
{
    if (panel)
        panel->dispose();
    panel.reset();
    panelDraws = 0;
    shown.clear();
    // The pool is moved to a local first, so it is empty while its numbers are disposed. The
    // qualified call bypasses HeapNumberEffect::dispose, which would put each number straight back
    // into the pool.
    std::vector<std::shared_ptr<HeapNumberEffect>> gone = std::move(kept);
    kept.clear();
    for (const auto& number : gone)
        number->KvNumberEffect::dispose();
}

// Uses the shared panel if there is one and draws it otherwise. If the quarter image is missing or
// drawing throws, the total appears without a background and the next total tries again. Without
// services, the panel drawn belongs to this total alone.
void HeapTotleNumberEffect::createNumberText(std::int32_t num)
{
    HeapNumbers* state = numbers();
    std::shared_ptr<scene::RenderTexture> panel = state ? state->panel : nullptr;
    if (!panel) {
        // The quarter image mirrored into the four corners of one symmetric panel.
        auto quarter = ui::CommonAtlas::getCommonTexture("heapBG", false, 1.0);
        if (quarter) {
            try {
                auto texture = std::make_shared<scene::RenderTexture>(PANEL_WIDTH, PANEL_HEIGHT, true, -1);
                texture->drawBundled([&] {
                    struct Corner {
                        double x, y, sx, sy;
                    };
                    // A scale of -1 mirrors an image about its own origin, so a flipped copy is
                    // placed on the far edge and extends back: the second corner starts at x = 356
                    // and runs leftwards.
                    for (const Corner& c :
                         {Corner{0, 0, 1, 1}, Corner{PANEL_WIDTH, 0, -1, 1}, Corner{0, PANEL_HEIGHT, 1, -1},
                          Corner{PANEL_WIDTH, PANEL_HEIGHT, -1, -1}}) {
                        auto image = std::make_shared<scene::Image>(quarter);
                        image->setSmoothing("none");
                        image->setX(c.x);
                        image->setY(c.y);
                        image->setScaleX(c.sx);
                        image->setScaleY(c.sy);
                        texture->draw(image, nullptr, 1.0);
                    }
                });
                panel = std::move(texture);
                // Shared and counted only once drawing has finished, so an attempt that throws
                // leaves nothing behind for later totals.
                if (state) {
                    state->panel = panel;
                    ++state->panelDraws;
                }
            } catch (const std::exception& error) {
                platform::logWarning(std::string("[HeapTotleNumberEffect] panel: ") + error.what());
            }
        }
    }
    if (panel)
        m_numberPoint->addChild(std::make_shared<scene::Image>(panel));
    if (auto title = ui::CommonAtlas::getCommonImage("totlAdamageBG", false, 1.0)) {
        const auto& texture = title->texture();
        // A texture without a frame is placed by its own size.
        const double frameWidth = texture && texture->frame() ? texture->frame()->width : title->width();
        const double frameHeight = texture && texture->frame() ? texture->frame()->height : title->height();
        // The title ends at x = 178, the panel's middle, where the number begins, and is centred
        // on y = 34, half the panel's height. A title 100 wide and 41 high lands at x = 78 and y =
        // 34 - 20 = 14.
        title->setX(178 - frameWidth);
        title->setY(34 - (static_cast<std::int32_t>(frameHeight) >> 1));
        m_numberPoint->addChild(title);
    }
    m_numberText = std::make_shared<scene::TextField>(
        300, 40, std::to_string(num), ui::GameFontManager::NORMAL_DAMAGE_NUMBER_FONT, 16, 0xFFFFFF, false);
    m_numberText->setVAlign("center");
    m_numberText->setHAlign("left");
    m_numberText->setX(178);
    m_numberText->setY(0);
    m_numberPoint->addChild(m_numberText);
    m_numberPoint->setX(80);
    m_numberPoint->setY(m_isCs ? -260 : -220);
}

// Moves the whole panel, title and number included, from the x = 80 set by createNumberText to
// -180 or -230 in 0.4 s. EASE_OUT_BACK runs a little past the target before settling.
void HeapTotleNumberEffect::createNumberTween()
{
    m_numberTween = std::make_shared<scene::Tween>(m_numberPoint, 0.4, scene::Transitions::EASE_OUT_BACK);
    m_numberTween->animate("x", m_isCs ? -230 : -180);
}

} // namespace kv::battle
