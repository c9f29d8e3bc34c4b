#include "app/WindowSetup.h"

#include <algorithm>

#include "ui/WindowSystem.h"

namespace kv::app {

WindowSetup::WindowSetup()
    : m_windows(std::make_unique<ui::WindowSystem>())
{
}

WindowSetup::~WindowSetup() = default;

void WindowSetup::endWindows() { m_windows.reset(); }

bool WindowSetup::setStep(std::string_view name, std::function<void()> step)
{
    if (std::find(kSteps.begin(), kSteps.end(), name) == kSteps.end())
        return false;
    m_steps[std::string(name)] = std::move(step);
    return true;
}

void WindowSetup::run()
{
    for (const std::string_view name : kSteps)
        if (const auto found = m_steps.find(name); found != m_steps.end() && found->second)
            found->second();
}

} // namespace kv::app
