#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv::ui {

// What a use count reaching 0 or leaving it does to an atlas's GPU copy (the texture cache is the real one).
class UITextureProcessor {
public:
    virtual ~UITextureProcessor() = default;
    virtual void reupload(std::string_view uiRes) = 0;
    virtual void dispose(std::string_view uiRes) = 0;
};

// How many shown windows of one run use each UI atlas; a member of the run's window resources. Counting knows
// no texture: a count reaching 0 or leaving it goes to the processor handed to it, if any.
class TextureUseCounts {
public:
    // The current window system's counts (defined with it, so this layer does not include it): ofRun() makes a
    // window system when there is none, ofRunIfAny() answers null then.
    static TextureUseCounts& ofRun();
    static TextureUseCounts* ofRunIfAny();
    void regUse(std::string_view uiRes, bool isUsing, bool autoProcessTexture = true);
    double useCount(std::string_view uiRes) const;
    // Not owned; null for none. The processor unsets itself before it goes.
    void setProcessor(UITextureProcessor* processor) { m_processor = processor; }
    UITextureProcessor* processor() const { return m_processor; }
    void reupload(std::string_view uiRes);
    void dispose(std::string_view uiRes);
    // Names whose count is not 0 or that were never counted, in name order: what a new context re-uploads.
    std::vector<std::string> texturesToRestore(const std::vector<std::string>& cachedNames) const;
    // Forgets the counts and the processor, as a new run's.
    void clear();
    // Expires with these counts or their clear: a use taken before gives nothing back after.
    std::weak_ptr<void> alive() const { return m_alive; }

private:
    std::map<std::string, double, std::less<>> m_useMap;
    std::shared_ptr<void> m_alive = std::make_shared<char>();
    UITextureProcessor* m_processor = nullptr;
};

// The class-wide front of the current window system's use counts; holds nothing. Without a window system,
// counting a use makes the one the run's end drops (KvUIManager); the rest answer nothing.
class UITextureUses {
public:
    UITextureUses() = delete;

    static void regUseUITexture(std::string_view uiRes, bool isUsing, bool autoProcessTexture = true);
    static double useCount(std::string_view uiRes);
    static void setTextureProcessor(UITextureProcessor* processor);
    static void reuploadUsingUITexture(std::string_view uiRes);
    static void clearAndDisposeUsingUITexture(std::string_view uiRes);
    static std::vector<std::string> texturesToRestore(const std::vector<std::string>& cachedNames);
    static void clearAll();
};

} // namespace kv::ui
