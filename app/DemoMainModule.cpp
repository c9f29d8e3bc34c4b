/*
 * Remembers the resource host it is given and, once started, announces COMPLETE from the event
 * loop instead of from inside the call.
 */
#include "app/DemoMainModule.h"

#include "base/Debugger.h"
#include "platform/EventLoop.h"
#include "platform/overlay/NativeSprite.h"
#include "scene/events/Event.h"

namespace kv::app {

DemoMainModule::DemoMainModule(platform::EventLoop& loop)
    : m_loop(loop), m_display(std::make_shared<platform::NativeSprite>())
{
}

DemoMainModule::~DemoMainModule() { *m_alive = false; }

std::shared_ptr<platform::NativeDisplayObject> DemoMainModule::getDisplayObject() { return m_display; }

void DemoMainModule::setLoadAndSaveFunction(shell::LoadFunction, shell::SaveFunction,
                                            const std::string& resourceServerUrl)
{
    m_resourceServerUrl = resourceServerUrl;
}

void DemoMainModule::startMainGame()
{
    base::Debugger::log("client: main module started with the resource host " + m_resourceServerUrl);
    // Listeners hear COMPLETE after startMainGame has returned. The task holds only a weak
    // pointer, so waiting in the queue does not keep m_alive going.
    m_loop.post([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock())
            dispatchEventWith(scene::Event::COMPLETE);
    });
}

} // namespace kv::app
