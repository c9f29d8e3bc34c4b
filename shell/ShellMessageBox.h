#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/overlay/NativeSprite.h"

namespace kv::platform {
class NativeText;
}

namespace kv::shell {

// The shell's message box on the native layer, drawn around its origin: a panel, the text txtContent and the
// button buttonOK. It places itself at the centre of the stage, scaled from the design size, when added.
class MessageBoxUIMC : public platform::NativeSprite {
public:
    MessageBoxUIMC();

    std::shared_ptr<platform::NativeSprite> buttonOK;
    std::shared_ptr<platform::NativeText> txtContent;
};

class ShellMessageBox : public MessageBoxUIMC {
public:
    using CallBack = std::function<void(const std::vector<std::any>& args)>;

    static std::shared_ptr<ShellMessageBox> getNewMessageBox(const std::string& text, CallBack callFun,
                                                             std::vector<std::any> args = {});

    virtual void onAdded();
    virtual void onClick();
    virtual void closeBox();
    virtual void setTextContent(const std::string& str);
    virtual void setCallBack(CallBack fun, std::vector<std::any> args = {});

private:
    void listen();

    CallBack m_callBack;
    std::vector<std::any> m_callBackArgs;
    platform::Signal<>::Id m_clickId = 0;
    platform::Signal<>::Id m_addedId = 0;
};

} // namespace kv::shell
