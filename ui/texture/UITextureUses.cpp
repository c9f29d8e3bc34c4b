#include "ui/texture/UITextureUses.h"

#include <algorithm>

namespace kv::ui {

std::map<std::string, double, std::less<>> UITextureUses::s_useMap;
UITextureUses::TextureProcessor UITextureUses::s_textureProcessor;

void UITextureUses::regUseUITexture(std::string_view uiRes, bool isUsing, bool autoProcessTexture)
{
    auto it = s_useMap.find(uiRes);
    if (it == s_useMap.end())
        it = s_useMap.emplace(std::string(uiRes), 0.0).first;
    if (isUsing) {
        if (it->second == 0 && autoProcessTexture)
            reuploadUsingUITexture(uiRes);
        it->second += 1;
    } else {
        it->second = std::max(0.0, it->second - 1);
        if (it->second == 0 && autoProcessTexture)
            clearAndDisposeUsingUITexture(uiRes);
    }
}

double UITextureUses::useCount(std::string_view uiRes)
{
    auto it = s_useMap.find(uiRes);
    return it == s_useMap.end() ? 0 : it->second;
}

void UITextureUses::reuploadUsingUITexture(std::string_view uiRes)
{
    if (s_textureProcessor.reupload)
        s_textureProcessor.reupload(uiRes);
}

void UITextureUses::clearAndDisposeUsingUITexture(std::string_view uiRes)
{
    if (s_textureProcessor.dispose)
        s_textureProcessor.dispose(uiRes);
}

std::vector<std::string> UITextureUses::texturesToRestore(const std::vector<std::string>& cachedNames)
{
    std::vector<std::string> result;
    for (const std::string& name : cachedNames) {
        auto it = s_useMap.find(name);
        if (it != s_useMap.end() && it->second == 0)
            continue;
        result.push_back(name);
    }
    return result;
}

void UITextureUses::clearAll()
{
    s_useMap.clear();
    s_textureProcessor = {};
}

} // namespace kv::ui
