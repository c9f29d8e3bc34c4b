#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kv::ui {

// How many shown windows use each UI atlas. What a count reaching 0 or leaving it does to the atlas's GPU copy
// is the installed processor's (the texture cache installs the real one), so counting knows no texture.
class UITextureUses {
public:
    UITextureUses() = delete;

    struct TextureProcessor {
        std::function<void(std::string_view)> reupload;
        std::function<void(std::string_view)> dispose;
    };

    static void regUseUITexture(std::string_view uiRes, bool isUsing, bool autoProcessTexture = true);
    static double useCount(std::string_view uiRes);
    static void setTextureProcessor(TextureProcessor processor) { s_textureProcessor = std::move(processor); }
    static void reuploadUsingUITexture(std::string_view uiRes);
    static void clearAndDisposeUsingUITexture(std::string_view uiRes);
    // Names whose count is not 0 or that were never counted, in name order: what a new context re-uploads.
    static std::vector<std::string> texturesToRestore(const std::vector<std::string>& cachedNames);
    static void clearAll();

private:
    static std::map<std::string, double, std::less<>> s_useMap;
    static TextureProcessor s_textureProcessor;
};

} // namespace kv::ui
