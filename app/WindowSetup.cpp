/*
 * Owns the window system and the restore overlay, and keeps named set-up steps that setStep()
 * stores and run() calls.
 */
#include "app/WindowSetup.h"

#include <algorithm>

#include "ui/WindowSystem.h"
#include "ui/restore/RestoreOverlay.h"

namespace kv::app {

WindowSetup::WindowSetup()
    : m_windows(std::make_unique<ui::WindowSystem>())
{
}

WindowSetup::~WindowSetup()
{
    endRestoreOverlay();
    endWindows();
}

void WindowSetup::endWindows() { m_windows.reset(); }

ui::RestoreOverlay& WindowSetup::startRestoreOverlay(std::unique_ptr<ui::RestoreEnvironment> environment,
                                                     platform::NativeOverlay* nativeStage)
{
    // The old overlay refers to the old environment, which the next assignment destroys, so the
    // overlay has to be ended first.
    endRestoreOverlay();
    m_restoreEnvironment = std::move(environment);
    m_restoreOverlay = std::make_unique<ui::RestoreOverlay>(*m_restoreEnvironment, nativeStage);
    return *m_restoreOverlay;
}

void WindowSetup::endRestoreOverlay()
{
    m_restoreOverlay.reset();
    m_restoreEnvironment.reset();
}

bool WindowSetup::setStep(std::string_view name, std::function<void()> step)
{
    if (std::find(kSteps.begin(), kSteps.end(), name) == kSteps.end())
        return false;
    // A second step under the same name replaces the first.
    m_steps[std::string(name)] = std::move(step);
    return true;
}

void WindowSetup::run()
{
    // The order comes from kSteps, not from the map, which sorts by name: "fonts" installed before
    // "skins" still runs after it.
    for (const std::string_view name : kSteps)
        if (const auto found = m_steps.find(name); found != m_steps.end() && found->second)
            found->second();
}

} // namespace kv::app
