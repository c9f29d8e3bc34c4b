/*
 * Ties a counted atlas use to an object's lifetime: constructing an AtlasUse from a name adds one,
 * moving hands it over, and release gives it back at most once. StageAtlasUse keeps such a use
 * while its drawer is on a stage, following the added and removed events.
 */
#include "ui/texture/AtlasUse.h"

#include "scene/display/DisplayObject.h"
#include "scene/textures/Texture.h"
#include "scene_events/Event.h"
#include "ui/texture/UITextureUses.h"

#include <utility>

namespace kv::ui {

AtlasUse::AtlasUse(std::string_view uiRes)
    : m_res(uiRes)
{
    TextureUseCounts& counts = TextureUseCounts::ofRun();
    m_counts = &counts;
    m_alive = counts.alive();
    counts.regUse(m_res, true, true);
}

AtlasUse::AtlasUse(AtlasUse&& other) noexcept
    : m_res(std::move(other.m_res))
    , m_counts(std::exchange(other.m_counts, nullptr))
    , m_alive(std::move(other.m_alive))
{
}

AtlasUse& AtlasUse::operator=(AtlasUse&& other) noexcept
{
    if (this != &other) {
        release();
        m_res = std::move(other.m_res);
        m_counts = std::exchange(other.m_counts, nullptr);
        m_alive = std::move(other.m_alive);
    }
    return *this;
}

void AtlasUse::release()
{
    // Emptied first, so a second release or the destructor lowers nothing more.
    TextureUseCounts* counts = std::exchange(m_counts, nullptr);
    if (counts && !m_alive.expired())
        counts->regUse(m_res, false, true);
    m_alive.reset();
}

StageAtlasUse::StageAtlasUse(scene::DisplayObject& drawer, std::string_view uiRes)
    : m_res(uiRes)
{
    // A drawer already on a stage was added before the subscription below, so its use is taken at
    // once.
    if (drawer.stage())
        m_use = AtlasUse(m_res);
    m_added = drawer.subscribe(scene::Event::ADDED_TO_STAGE, [this] {
        if (!m_use.held())
            m_use = AtlasUse(m_res);
    });
    m_removed = drawer.subscribe(scene::Event::REMOVED_FROM_STAGE, [this] { m_use.release(); });
}

} // namespace kv::ui
