#pragma once

#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

#include <any>
#include <functional>
#include <memory>
#include <string_view>

namespace kv::scene {
class Quad;
class TouchEvent;
} // namespace kv::scene

namespace kv::ui {

class KvButton;
class KvTextField;

// The OK box: a new one for every request, dropped once it closes.
class MessageBoxUI : public KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::messageBoxUI;
    static constexpr std::string_view LAYOUT = "MessageBoxUIMC";
    using Callback = std::function<void(const std::any& pars)>;

    MessageBoxUI();

    virtual void setFunction(Callback fun, std::any pars = {});
    virtual void onClickOK();
    // A transparent quad over the whole scene under the box: a tap on it acts as OK.
    virtual void showMask();
    void onCloseUI() override { }
    void destory() override;

    KvTextField* txtContent() const { return m_txtContent.get(); }
    KvButton* buttonOK() const { return m_buttonOK.get(); }
    scene::Quad* maskImg() const { return m_maskImg.get(); }
    scene::Sprite* backgroundLayer() const { return m_flattenSprite.get(); }

protected:
    void onParseUIComponent(const LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;
    virtual void onClickMask(scene::TouchEvent& event);
    virtual void addListener();
    virtual void removeListener();

private:
    std::shared_ptr<KvTextField> m_txtContent;
    std::shared_ptr<KvButton> m_buttonOK;
    std::shared_ptr<scene::Sprite> m_flattenSprite;
    std::shared_ptr<scene::Quad> m_maskImg;
    Callback m_fun;
    std::any m_pars;
};

} // namespace kv::ui
