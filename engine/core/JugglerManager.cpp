/*
 * Routes static calls to the run's jugglers through two lookups: current() gives null when there
 * is no engine, made() creates one. Reads, deletion, clearing and the frame tick take the first,
 * so a late call cannot bring an ended engine back. Adding a juggler and changing the speed take
 * the second. initJuggler() ties the set to the main juggler, whose tick arrives in advanceTime().
 */
#include "engine/core/JugglerManager.h"

#include <memory>

#include "engine/basic/KvEng.h"
#include "engine/core/Jugglers.h"
#include "scene/animation/Juggler.h"
#include "scene/core/SceneGraph.h"
#include "scene_events/EventDispatcher.h"

namespace kv::engine {

namespace {

Jugglers* current()
{
    KvEng* engine = KvEng::current();
    return engine ? &engine->jugglers() : nullptr;
}

Jugglers& made() { return KvEng::instance().jugglers(); }

// The key of the listener prepareToRun adds and takes away again.
struct Rehearsal {
    void onRemoved(scene::Event&) const { }
};
// Its address goes into the key, which keeps that key apart from those of real listeners.
const Rehearsal kRehearsal;

} // namespace

void JugglerManager::prepareToRun(scene::EventDispatcher& object)
{
    const scene::ListenerKey key = scene::ListenerKey::of(&kRehearsal, &Rehearsal::onRemoved);
    scene::Listener rehearsal;
    rehearsal.key = key;
    rehearsal.call = [](scene::Event&) {};
    // Nothing is dispatched between the add and the remove, so the empty callback is never run.
    object.addEventListener(scene::Event::REMOVE_FROM_JUGGLER, std::move(rehearsal));
    object.removeEventListener(scene::Event::REMOVE_FROM_JUGGLER, key);
}

void JugglerManager::initJuggler()
{
    // Call once per main juggler: each call adds a fresh manager, and two would advance the named
    // jugglers twice a frame.
    if (scene::Juggler* main = scene::SceneGraph::currentJuggler())
        main->add(std::make_shared<JugglerManager>());
    Jugglers& jugglers = made();
    for (std::string_view name : {EFFECT, EFFECT_OTHER, ROLE, BATTLE, MAP, UI, PLOT})
        jugglers.addJuggler(name);
}

scene::Juggler* JugglerManager::addJuggler(std::string_view name) { return made().addJuggler(name); }

scene::Juggler* JugglerManager::getJuggler(std::string_view name)
{
    Jugglers* jugglers = current();
    return jugglers ? jugglers->getJuggler(name) : nullptr;
}

void JugglerManager::deleteJuggler(std::string_view name)
{
    if (Jugglers* jugglers = current())
        jugglers->deleteJuggler(name);
}

void JugglerManager::controlTimeMultiple(double mul, std::int32_t inTimeMS)
{
    made().controlTimeMultiple(mul, inTimeMS);
}

double JugglerManager::timeMultiple()
{
    Jugglers* jugglers = current();
    // 1 is the neutral factor: a time multiplied by it stays unchanged.
    return jugglers ? jugglers->timeMultiple() : 1;
}

void JugglerManager::setTimeMultiple(double value) { made().setTimeMultiple(value); }

double JugglerManager::controlTimeMultipleValue()
{
    Jugglers* jugglers = current();
    return jugglers ? jugglers->controlTimeMultipleValue() : 1;
}

std::int32_t JugglerManager::controlTimeMS()
{
    Jugglers* jugglers = current();
    return jugglers ? jugglers->controlTimeMS() : 0;
}

void JugglerManager::clearAll()
{
    if (Jugglers* jugglers = current())
        jugglers->clear();
}

void JugglerManager::advanceTime(double time)
{
    if (Jugglers* jugglers = current())
        jugglers->advanceTime(time);
}

} // namespace kv::engine
