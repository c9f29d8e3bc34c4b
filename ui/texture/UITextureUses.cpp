#include "ui/texture/UITextureUses.h"

#include "ui/WindowSystem.h"

#include <algorithm>

namespace kv::ui {

void TextureUseCounts::regUse(std::string_view uiRes, bool isUsing, bool autoProcessTexture)
{
    auto it = m_useMap.find(uiRes);
    if (it == m_useMap.end())
        it = m_useMap.emplace(std::string(uiRes), 0.0).first;
    if (isUsing) {
        if (it->second == 0 && autoProcessTexture)
            reupload(uiRes);
        it->second += 1;
    } else {
        it->second = std::max(0.0, it->second - 1);
        if (it->second == 0 && autoProcessTexture)
            dispose(uiRes);
    }
}

double TextureUseCounts::useCount(std::string_view uiRes) const
{
    auto it = m_useMap.find(uiRes);
    return it == m_useMap.end() ? 0 : it->second;
}

void TextureUseCounts::reupload(std::string_view uiRes)
{
    if (m_processor)
        m_processor->reupload(uiRes);
}

void TextureUseCounts::dispose(std::string_view uiRes)
{
    if (m_processor)
        m_processor->dispose(uiRes);
}

std::vector<std::string> TextureUseCounts::texturesToRestore(const std::vector<std::string>& cachedNames) const
{
    std::vector<std::string> result;
    for (const std::string& name : cachedNames) {
        auto it = m_useMap.find(name);
        if (it != m_useMap.end() && it->second == 0)
            continue;
        result.push_back(name);
    }
    return result;
}

void TextureUseCounts::clear()
{
    m_useMap.clear();
    m_processor = nullptr;
    m_alive = std::make_shared<char>();
}

void UITextureUses::regUseUITexture(std::string_view uiRes, bool isUsing, bool autoProcessTexture)
{
    // A release with no window system has no count to lower.
    if (isUsing)
        WindowSystem::currentResources().uses().regUse(uiRes, true, autoProcessTexture);
    else if (WindowResources* resources = WindowSystem::resourcesIfAny())
        resources->uses().regUse(uiRes, false, autoProcessTexture);
}

double UITextureUses::useCount(std::string_view uiRes)
{
    WindowResources* resources = WindowSystem::resourcesIfAny();
    return resources ? resources->uses().useCount(uiRes) : 0;
}

void UITextureUses::setTextureProcessor(UITextureProcessor* processor)
{
    if (processor)
        WindowSystem::currentResources().uses().setProcessor(processor);
    else if (WindowResources* resources = WindowSystem::resourcesIfAny())
        resources->uses().setProcessor(nullptr);
}

void UITextureUses::reuploadUsingUITexture(std::string_view uiRes)
{
    if (WindowResources* resources = WindowSystem::resourcesIfAny())
        resources->uses().reupload(uiRes);
}

void UITextureUses::clearAndDisposeUsingUITexture(std::string_view uiRes)
{
    if (WindowResources* resources = WindowSystem::resourcesIfAny())
        resources->uses().dispose(uiRes);
}

std::vector<std::string> UITextureUses::texturesToRestore(const std::vector<std::string>& cachedNames)
{
    WindowResources* resources = WindowSystem::resourcesIfAny();
    return resources ? resources->uses().texturesToRestore(cachedNames) : cachedNames;
}

void UITextureUses::clearAll()
{
    if (WindowResources* resources = WindowSystem::resourcesIfAny())
        resources->uses().clear();
}

} // namespace kv::ui
