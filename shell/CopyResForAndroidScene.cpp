/*
 * Draws a full-screen notice and copies matching resources a few per stage frame, so the screen
 * keeps refreshing while the work runs. The constructor builds the picture and hooks the frame
 * signal; startCopyRes arms the state, and each frame onEnterFrame calls copyNextRes, which walks
 * m_copyIndex through the resource list. Passing the end of the list leads to resCopyComplete,
 * which drops the hook, so one scene serves one run.
 */
#include "shell/CopyResForAndroidScene.h"

#include "platform/overlay/NativeRect.h"
#include "platform/overlay/NativeText.h"
#include "scene_events/EventDispatcher.h"
#include "shell/ShellEvent.h"

namespace kv::shell {

std::shared_ptr<CopyResForAndroidScene> CopyResForAndroidScene::create(Sources sources)
{
    return std::make_shared<CopyResForAndroidScene>(std::move(sources));
}

CopyResForAndroidScene::CopyResForAndroidScene(Sources sources)
    : m_sources(std::move(sources))
{
    addChild(std::make_shared<platform::NativeRect>(m_sources.sceneWidth, m_sources.sceneHeight, 0x000000));
    // Guards the divisions below. The scale is stage over scene, so a 2304 wide stage on an 1152
    // wide scene gives 2.
    if (m_sources.sceneWidth > 0 && m_sources.sceneHeight > 0) {
        setScaleX(m_sources.stageWidth / m_sources.sceneWidth);
        setScaleY(m_sources.stageHeight / m_sources.sceneHeight);
    }
    m_loadText = std::make_shared<platform::NativeText>();
    m_loadText->setAutoSize(true);
    platform::TextFormat format;
    format.size = 32;
    format.color = 0xFFFFFF;
    format.align = platform::TextAlign::Center;
    m_loadText->setDefaultTextFormat(format);
    m_loadText->setText(m_sources.noticeText);
    // Centring needs the measured size, so the text and its format have to be set before this.
    m_loadText->setX(m_sources.stageWidth * 0.5 - m_loadText->width() * 0.5);
    m_loadText->setY(m_sources.stageHeight * 0.5 - m_loadText->height() * 0.5);
    addChild(m_loadText);
    m_frameId = NativeDisplayObject::onEnterFrame.connect([this] { onEnterFrame(); });
}

CopyResForAndroidScene::~CopyResForAndroidScene() { NativeDisplayObject::onEnterFrame.disconnect(m_frameId); }

void CopyResForAndroidScene::startCopyRes(std::function<void()> callBack)
{
    m_copyedCallBackFun = std::move(callBack);
    m_isCopying = true;
    m_copyIndex = 0;
}

void CopyResForAndroidScene::onEnterFrame()
{
    // Testing m_isCopying again on each turn ends the loop when a copy step finishes the run
    // mid-frame.
    for (int i = 0; i < kPerFrame && m_isCopying; ++i)
        copyNextRes();
}

void CopyResForAndroidScene::copyNextRes()
{
    if (!m_isCopying)
        return;
    // Without resourceCount the list counts as empty and the run completes at once. With a count
    // above zero, resourceId must be set.
    const std::size_t count = m_sources.resourceCount ? m_sources.resourceCount() : 0;
    auto matches = [this](const std::string& id) {
        for (const auto& prefix : m_sources.prefixes) {
            if (id.rfind(prefix, 0) == 0)
                return true;
        }
        return false;
    };
    // Skipped ids use up no copy slot. With ids "a/1", "b/1", "a/2" and prefix "a/", successive
    // calls copy index 0, then index 2, then find 3 >= 3 and complete. The progress text shows the
    // list index, here "0/3" and "2/3", not the number copied.
    while (m_copyIndex < count && !matches(m_sources.resourceId(m_copyIndex)))
        ++m_copyIndex;
    if (m_copyIndex >= count) {
        resCopyComplete();
        return;
    }
    if (m_sources.copyRes)
        m_sources.copyRes(m_sources.localLocation ? m_sources.localLocation(m_copyIndex)
                                                  : m_sources.resourceId(m_copyIndex));
    const std::string text = "根据机型配置不同，首次安装进入游戏需要等待3-5分钟，安装不费您的流量"
                             "\n正在为安卓做完整安装 " +
                             std::to_string(m_copyIndex) + "/" + std::to_string(count);
    m_loadText->setText(text);
    if (auto* dispatcher = dynamic_cast<scene::EventDispatcher*>(parent())) {
        ShellEvent event(ShellEvent::SHELL_MESSAGE);
        event.shellMessage = text;
        dispatcher->dispatchEvent(event);
    }
    ++m_copyIndex;
}

void CopyResForAndroidScene::resCopyComplete()
{
    NativeDisplayObject::onEnterFrame.disconnect(m_frameId);
    m_frameId = 0;
    m_isCopying = false;
    // The parent may hold the last reference; this one keeps the object alive while its members
    // are used below.
    auto keep = shared_from_this();
    if (parent())
        parent()->removeChild(this);
    // Moving the callback out first means it runs once, even if it calls back into this scene.
    if (auto callBack = std::move(m_copyedCallBackFun)) {
        m_copyedCallBackFun = nullptr;
        callBack();
    }
}

} // namespace kv::shell
