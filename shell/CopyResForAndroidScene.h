#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/overlay/NativeSprite.h"

namespace kv::platform {
class NativeText;
}

namespace kv::shell {

// A black full-screen notice that copies the shipped resources whose ids start with one of the prefixes from
// the application directory into storage, three per stage frame, reports its progress to its parent (when
// that is an event dispatcher) and calls back once when done. Whoever shows it keeps it.
class CopyResForAndroidScene : public platform::NativeSprite {
public:
    static constexpr int kPerFrame = 3;

    // Where the scene reads the resource list and copies a resource (LocalResources::copyResToStorageDirectory).
    struct Sources {
        double sceneWidth = 1152;
        double sceneHeight = 768;
        double stageWidth = 1152;
        double stageHeight = 768;
        std::string noticeText;
        std::vector<std::string> prefixes;
        std::function<std::size_t()> resourceCount;
        std::function<std::string(std::size_t)> resourceId;
        std::function<std::string(std::size_t)> localLocation;
        std::function<void(const std::string& resURL)> copyRes;
    };

    static std::shared_ptr<CopyResForAndroidScene> create(Sources sources);
    explicit CopyResForAndroidScene(Sources sources);
    ~CopyResForAndroidScene() override;

    virtual void startCopyRes(std::function<void()> callBack);
    virtual void onEnterFrame();
    virtual void copyNextRes();
    virtual void resCopyComplete();

    bool isCopying() const { return m_isCopying; }
    const std::shared_ptr<platform::NativeText>& loadText() const { return m_loadText; }

private:
    Sources m_sources;
    bool m_isCopying = false;
    std::size_t m_copyIndex = 0;
    std::shared_ptr<platform::NativeText> m_loadText;
    std::function<void()> m_copyedCallBackFun;
    platform::Signal<>::Id m_frameId = 0;
};

} // namespace kv::shell
