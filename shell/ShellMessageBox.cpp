/*
 * Builds a message box out of rectangles and text and runs one callback when its button is
 * clicked. getNewMessageBox creates the box, connects its signals and then stores the text and the
 * callback; being added to a stage makes the box scale and centre itself. A click ends in
 * closeBox, which runs the callback, disconnects the signals and takes the box off its parent.
 */
#include "shell/ShellMessageBox.h"

#include "platform/overlay/NativeOverlay.h"
#include "platform/overlay/NativeRect.h"
#include "platform/overlay/NativeText.h"

namespace kv::shell {
namespace {

constexpr double kDesignWidth = 1152;
constexpr double kDesignHeight = 768;

std::shared_ptr<platform::NativeText> label(double width, double size)
{
    auto text = std::make_shared<platform::NativeText>();
    platform::TextFormat format;
    format.size = size;
    format.color = 0xFFFFFF;
    format.align = platform::TextAlign::Center;
    text->setDefaultTextFormat(format);
    text->setWidth(width);
    text->setMultiline(true);
    text->setSelectable(false);
    return text;
}

} // namespace

MessageBoxUIMC::MessageBoxUIMC()
{
    // The panel spans -300 to 300 and -150 to 150, so placing the origin places the centre. The
    // text covers y -120 to 30 and the button y 60 to 116, both inside the panel.
    auto panel = std::make_shared<platform::NativeRect>(600, 300, 0x202830, 235);
    panel->setX(-300);
    panel->setY(-150);
    addChild(panel);
    txtContent = label(560, 26);
    txtContent->setHeight(150);
    txtContent->setX(-280);
    txtContent->setY(-120);
    addChild(txtContent);
    buttonOK = std::make_shared<platform::NativeSprite>();
    buttonOK->addChild(std::make_shared<platform::NativeRect>(160, 56, 0x3A6EA5));
    auto caption = label(160, 26);
    caption->setHeight(56);
    caption->setY(10);
    caption->setText("确定");
    buttonOK->addChild(caption);
    buttonOK->setTouchable(true);
    buttonOK->setX(-80);
    buttonOK->setY(60);
    addChild(buttonOK);
}

std::shared_ptr<ShellMessageBox> ShellMessageBox::getNewMessageBox(const std::string& text, CallBack callFun,
                                                                   std::vector<std::any> args)
{
    auto box = std::make_shared<ShellMessageBox>();
    // A box made without this call reacts neither to a click nor to being added.
    box->listen();
    box->setTextContent(text);
    box->setCallBack(std::move(callFun), std::move(args));
    return box;
}

void ShellMessageBox::listen()
{
    m_clickId = buttonOK->onClick.connect([this] { onClick(); });
    m_addedId = onAddedToStage.connect([this] { onAdded(); });
}

// Each axis has its own scale. On a 1920 × 1080 stage the box gets about 1.67 by 1.41 and sits at
// (960, 540).
void ShellMessageBox::onAdded()
{
    const platform::NativeOverlay* overlay = stage();
    if (!overlay)
        return;
    setScaleX(overlay->stageWidth() / kDesignWidth);
    setScaleY(overlay->stageHeight() / kDesignHeight);
    setX(overlay->stageWidth() * 0.5);
    setY(overlay->stageHeight() * 0.5);
}

void ShellMessageBox::onClick() { closeBox(); }

// shared_from_this needs the box to be owned by a shared_ptr, as getNewMessageBox makes it.
void ShellMessageBox::closeBox()
{
    // The callback may drop the last other owner of the box.
    auto keep = shared_from_this();
    if (m_callBack) {
        // Callback and arguments leave the members before the call, so a callback that closes the
        // box again does not run twice. One set during the call is dropped by the clearing below.
        CallBack callBack = std::move(m_callBack);
        std::vector<std::any> args = std::move(m_callBackArgs);
        m_callBack = nullptr;
        m_callBackArgs.clear();
        callBack(args);
    }
    m_callBack = nullptr;
    m_callBackArgs.clear();
    buttonOK->onClick.disconnect(m_clickId);
    onAddedToStage.disconnect(m_addedId);
    if (parent())
        parent()->removeChild(this);
}

void ShellMessageBox::setTextContent(const std::string& str) { txtContent->setText(str); }

void ShellMessageBox::setCallBack(CallBack fun, std::vector<std::any> args)
{
    m_callBack = std::move(fun);
    m_callBackArgs = std::move(args);
}

} // namespace kv::shell
