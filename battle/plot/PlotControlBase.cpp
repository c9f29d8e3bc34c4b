/*
 * Keeps the life cycle shared by plot points: a start takes a generation and clears the completed
 * flag, and an accepted completion cancels the control's delayed calls before asking the run for
 * the next point. Those calls sit both on the plot juggler and in m_calls, so that stopping,
 * disposing or destroying the control can take them off again. The readers at the end turn loosely
 * typed JSON members into plain values and accept a null object or a missing key.
 */
#include "battle/plot/PlotControlBase.h"

#include <cmath>

#include "base/Numbers.h"
#include "battle/plot/PlotRun.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"

#include <rapidjson/document.h>

namespace kv::battle {

PlotControlBase::PlotControlBase(const base::JsonValue& config)
    : m_plotPointConfig(std::make_unique<rapidjson::Document>())
{
    // The tree is built in this document's own allocator, so pointers handed out by
    // plotPointConfig() and object() are valid only until dispose() drops the document.
    m_plotPointConfig->CopyFrom(config, m_plotPointConfig->GetAllocator());
}

PlotControlBase::~PlotControlBase() { cancelAnimations(); }

const base::JsonValue* PlotControlBase::plotPointConfig() const { return m_plotPointConfig.get(); }

bool PlotControlBase::startPlotControl()
{
    m_isStarted = true;
    m_completed = false;
    // Unique among the player's starts, so a tap or a late call made for one point never matches another.
    if (IPlotRun* run = PlotRun::current())
        m_generation = run->nextGeneration();
    else
        ++m_generation;
    // The base reports false; a subclass calls it first, for the generation and the flags, and
    // then returns its own result.
    return false;
}

void PlotControlBase::stopPlotControl()
{
    m_isStarted = false;
    cancelAnimations();
}

void PlotControlBase::dispose()
{
    cancelAnimations();
    m_plotPointConfig.reset();
}

const base::JsonValue* PlotControlBase::object(std::string_view key) const
{
    if (!m_plotPointConfig || !m_plotPointConfig->IsObject())
        return nullptr;
    // StringRef takes the length along, so the key needs no terminating zero and is not copied for
    // the search.
    const auto it = m_plotPointConfig->FindMember(rapidjson::StringRef(key.data(), key.size()));
    if (it == m_plotPointConfig->MemberEnd() || !it->value.IsObject())
        return nullptr;
    return &it->value;
}

void PlotControlBase::complete() { completeFor(m_generation); }

void PlotControlBase::completeFor(std::uint64_t generation)
{
    if (m_completed || !m_isStarted || generation != m_generation || PlotRun::currentPlotControl() != this)
        return;
    // Set before the run moves on, so a second completion arriving during doNextPlotPoint() stops
    // at the test above.
    m_completed = true;
    cancelAnimations();
    PlotRun::doNextPlotPoint();
}

// The delay comes in milliseconds but the call counts seconds: 1500 becomes 1.5, while a negative,
// NaN or infinite value becomes 0.
void PlotControlBase::completeAfter(double ms)
{
    scene::Juggler* juggler = engine::JugglerManager::plotJuggler();
    if (!juggler) {
        // With no juggler nothing would ever fire the call, so the point ends at once instead of
        // holding up the plot.
        complete();
        return;
    }
    // The control owns the call through m_calls; a strong pointer captured here would close a
    // cycle and keep both alive.
    std::weak_ptr<PlotControlBase> self = weak_from_this();
    const std::uint64_t generation = m_generation;
    // Not pooled: the control holds the call to cancel it, and a pooled call may serve someone else by then.
    auto call = std::make_shared<scene::DelayedCall>(
        [self, generation] {
            if (auto alive = self.lock())
                alive->completeFor(generation);
        },
        std::isfinite(ms) && ms > 0 ? ms / 1000.0 : 0.0);
    juggler->add(call);
    keepAnimation(std::move(call));
}

void PlotControlBase::keepAnimation(std::shared_ptr<scene::DelayedCall> call)
{
    if (call)
        m_calls.push_back(std::move(call));
}

void PlotControlBase::cancelAnimations()
{
    scene::Juggler* juggler = engine::JugglerManager::plotJuggler();
    for (const auto& call : m_calls)
        if (juggler)
            juggler->remove(call);
    m_calls.clear();
}

double designWidth()
{
    const std::uint32_t w = engine::KvEng::instance().sceneWidth();
    return w > 0 ? w : 1152.0;
}

double designHeight()
{
    const std::uint32_t h = engine::KvEng::instance().sceneHeight();
    return h > 0 ? h : 768.0;
}

namespace plotkeys {

namespace {
// A key holding JSON null still gives a pointer, so has() reports it as present while the integer,
// number and string readers treat it like a missing key.
const base::JsonValue* member(const base::JsonValue* obj, std::string_view key)
{
    if (!obj || !obj->IsObject())
        return nullptr;
    const auto it = obj->FindMember(rapidjson::StringRef(key.data(), key.size()));
    return it == obj->MemberEnd() ? nullptr : &it->value;
}
} // namespace

std::int32_t intText(const base::JsonValue* obj, std::string_view key, std::int32_t defValue)
{
    const base::JsonValue* v = member(obj, key);
    if (!v || v->IsNull())
        return defValue;
    if (v->IsNumber())
        return base::toInt32(v->GetDouble());
    return base::JSONUtil::parseIntValue(base::JSONUtil::toText(*v), defValue);
}

std::int32_t intOf(const base::JsonValue* obj, std::string_view key, std::int32_t defValue)
{
    const base::JsonValue* v = member(obj, key);
    if (!v || v->IsNull())
        return defValue;
    const double n = base::JSONUtil::toNumber(*v);
    // defValue covers only a missing or null member; a value without a finite number gives 0
    // whatever the default is.
    return std::isfinite(n) ? base::toInt32(n) : 0;
}

double numberOf(const base::JsonValue* obj, std::string_view key, double defValue)
{
    const base::JsonValue* v = member(obj, key);
    if (!v || v->IsNull())
        return defValue;
    const double n = base::JSONUtil::toNumber(*v);
    return std::isfinite(n) ? n : 0;
}

bool boolOf(const base::JsonValue* obj, std::string_view key)
{
    const base::JsonValue* v = member(obj, key);
    return v && base::JSONUtil::toBoolean(*v);
}

std::string strOf(const base::JsonValue* obj, std::string_view key)
{
    const base::JsonValue* v = member(obj, key);
    if (!v || v->IsNull())
        return {};
    // Building from pointer and length keeps text that contains a zero character whole.
    return v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : base::JSONUtil::toText(*v);
}

bool has(const base::JsonValue* obj, std::string_view key) { return member(obj, key) != nullptr; }

} // namespace plotkeys

} // namespace kv::battle
