#include "battle/roles/HeapNumberEffect.h"

#include <string>
#include <vector>

#include "platform/Log.h"
#include "scene/animation/Transitions.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/textures/RenderTexture.h"
#include "ui/font/GameFontManager.h"
#include "ui/texture/CommonAtlas.h"

namespace kv::battle {

namespace {

std::shared_ptr<scene::RenderTexture> s_renderTexture;
std::int32_t s_backgroundDraws = 0;

// Text fields of numbers gone from the screen, taken again by the next numbers: a fight shows hundreds.
std::vector<std::shared_ptr<scene::TextField>>& textPool()
{
    static std::vector<std::shared_ptr<scene::TextField>> pool;
    return pool;
}

constexpr std::size_t kPoolLimit = 16;

std::shared_ptr<scene::TextField> takeText(std::string_view font, double size)
{
    auto& pool = textPool();
    if (!pool.empty()) {
        std::shared_ptr<scene::TextField> text = std::move(pool.back());
        pool.pop_back();
        text->setFontName(font);
        text->setFontSize(size);
        return text;
    }
    return std::make_shared<scene::TextField>(500, 100, "", font, size, 0xFFFFFF, false);
}

} // namespace

HeapNumberEffect::HeapNumberEffect(bool isCs)
    : m_isCs(isCs)
{
    m_timeLimit = TIME_LIMIT_MS;
}

std::shared_ptr<HeapNumberEffect> HeapNumberEffect::create(std::int32_t num, bool isCs)
{
    auto effect = std::make_shared<HeapNumberEffect>(isCs);
    effect->init(nullptr, 3, nullptr);
    effect->initNumber(num);
    return effect;
}

std::map<std::string, std::shared_ptr<HeapNumberEffect>, std::less<>>& HeapNumberEffect::shown()
{
    static std::map<std::string, std::shared_ptr<HeapNumberEffect>, std::less<>> table;
    return table;
}

void HeapNumberEffect::createNumberText(std::int32_t num)
{
    m_numberText = m_isCs ? takeText(ui::GameFontManager::CS_DAMAGE_NUMBER_FONT, 18)
                          : takeText(ui::GameFontManager::NORMAL_DAMAGE_NUMBER_FONT, 16);
    m_numberText->setText(std::to_string(num));
    m_numberText->setColor(0xFFFFFF);
    m_numberText->setBold(false);
    m_numberText->setVAlign("center");
    m_numberText->setY(-200);
    const double scale = m_isCs ? 2.5 : 2.0;
    m_numberText->setScaleX(scale);
    m_numberText->setScaleY(scale);
    m_numberText->setPivotX(250);
    m_numberText->setPivotY(50);
    addChild(m_numberText);
}

void HeapNumberEffect::createNumberTween()
{
    if (!m_numberText)
        return;
    m_numberTween = std::make_shared<scene::Tween>(m_numberText, TWEEN_SECONDS, scene::Transitions::LINEAR);
    m_numberTween->scaleTo(1.0);
}

void HeapNumberEffect::completeEffect() { engine::KvEffect::completeEffect(); }

void HeapNumberEffect::dispose()
{
    if (isDisposed())
        return;
    if (!m_roleId.empty()) {
        auto& table = shown();
        if (auto found = table.find(m_roleId); found != table.end() && found->second.get() == this)
            table.erase(found);
    }
    if (m_numberText) {
        m_numberText->removeFromParent(false);
        if (textPool().size() < kPoolLimit)
            textPool().push_back(std::move(m_numberText));
        m_numberText.reset();
    }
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

std::int32_t HeapTotleNumberEffect::backgroundDrawCount() { return s_backgroundDraws; }

const std::shared_ptr<scene::RenderTexture>& HeapTotleNumberEffect::renderTexture() { return s_renderTexture; }

void HeapTotleNumberEffect::clearAll()
{
    if (s_renderTexture)
        s_renderTexture->dispose();
    s_renderTexture.reset();
    s_backgroundDraws = 0;
    textPool().clear();
    HeapNumberEffect::shown().clear();
}

void HeapTotleNumberEffect::createNumberText(std::int32_t num)
{
    if (!s_renderTexture) {
        // The quarter image mirrored into the four corners of one symmetric panel.
        auto quarter = ui::CommonAtlas::getCommonTexture("heapBG", false, 1.0);
        if (quarter) {
            try {
                auto texture = std::make_shared<scene::RenderTexture>(PANEL_WIDTH, PANEL_HEIGHT, true, -1);
                texture->drawBundled([&] {
                    struct Corner {
                        double x, y, sx, sy;
                    };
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
                s_renderTexture = std::move(texture);
                ++s_backgroundDraws;
            } catch (const std::exception& error) {
                platform::logWarning(std::string("[HeapTotleNumberEffect] panel: ") + error.what());
            }
        }
    }
    if (s_renderTexture)
        m_numberPoint->addChild(std::make_shared<scene::Image>(s_renderTexture));
    if (auto title = ui::CommonAtlas::getCommonImage("totlAdamageBG", false, 1.0)) {
        const auto& texture = title->texture();
        // A texture without a frame is placed by its own size.
        const double frameWidth = texture && texture->frame() ? texture->frame()->width : title->width();
        const double frameHeight = texture && texture->frame() ? texture->frame()->height : title->height();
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

void HeapTotleNumberEffect::createNumberTween()
{
    m_numberTween = std::make_shared<scene::Tween>(m_numberPoint, 0.4, scene::Transitions::EASE_OUT_BACK);
    m_numberTween->animate("x", m_isCs ? -230 : -180);
}

} // namespace kv::battle
