/*
 * Counts the users of each UI atlas by name and tells the processor when a count leaves 0 or is
 * lowered to it, so that the GPU copy can follow. TextureUseCounts holds the counts of one run;
 * the static UITextureUses calls forward to the current run's. Taking a use or setting a processor
 * makes a window system if needed, the other calls do not.
 */
#include "ui/texture/UITextureUses.h"

#include <algorithm>

namespace kv::ui {

void TextureUseCounts::regUse(std::string_view uiRes, bool isUsing, bool autoProcessTexture)
{
    auto it = m_useMap.find(uiRes);
    if (it == m_useMap.end())
        it = m_useMap.emplace(std::string(uiRes), 0.0).first;
    if (isUsing) {
        // Only the first use uploads: going 0 to 1 calls the processor, 1 to 2 just counts.
        // Without autoProcessTexture the count moves and the GPU copy is left alone.
        if (it->second == 0 && autoProcessTexture)
            reupload(uiRes);
        it->second += 1;
    } else {
        // A release with nothing counted stays at 0 instead of going negative, which would make
        // the next use miss the upload; it still reaches the dispose below.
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
        // Only a name counted down to 0 is left out. A name that was never counted has no entry
        // and is kept, although useCount answers 0 for both.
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
    // Replacing the token expires what earlier uses hold, so their release cannot lower counts
    // begun after the clearing.
    m_alive = std::make_shared<char>();
}

void UITextureUses::regUseUITexture(std::string_view uiRes, bool isUsing, bool autoProcessTexture)
{
    // A release with no window system has no count to lower.
    if (isUsing)
        TextureUseCounts::ofRun().regUse(uiRes, true, autoProcessTexture);
    else if (TextureUseCounts* counts = TextureUseCounts::ofRunIfAny())
        counts->regUse(uiRes, false, autoProcessTexture);
}

double UITextureUses::useCount(std::string_view uiRes)
{
    TextureUseCounts* counts = TextureUseCounts::ofRunIfAny();
    return counts ? counts->useCount(uiRes) : 0;
}

void UITextureUses::setTextureProcessor(UITextureProcessor* processor)
{
    if (processor)
        TextureUseCounts::ofRun().setProcessor(processor);
    else if (TextureUseCounts* counts = TextureUseCounts::ofRunIfAny())
        counts->setProcessor(nullptr);
}

void UITextureUses::reuploadUsingUITexture(std::string_view uiRes)
{
    if (TextureUseCounts* counts = TextureUseCounts::ofRunIfAny())
        counts->reupload(uiRes);
}

void UITextureUses::clearAndDisposeUsingUITexture(std::string_view uiRes)
{
    if (TextureUseCounts* counts = TextureUseCounts::ofRunIfAny())
        counts->dispose(uiRes);
}

std::vector<std::string> UITextureUses::texturesToRestore(const std::vector<std::string>& cachedNames)
{
    TextureUseCounts* counts = TextureUseCounts::ofRunIfAny();
    // With no counts to judge by, every cached name is to be restored.
    return counts ? counts->texturesToRestore(cachedNames) : cachedNames;
}

void UITextureUses::clearAll()
{
    if (TextureUseCounts* counts = TextureUseCounts::ofRunIfAny())
        counts->clear();
}

} // namespace kv::ui
