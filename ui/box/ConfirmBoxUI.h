#pragma once

#include "ui/KvUIBase.h"
#include "ui/WindowName.h"
#include "ui/box/ConfirmBoxReturnInfo.h"

#include <any>
#include <functional>
#include <memory>
#include <string_view>

namespace kv::ui {

class KvButton;
class KvTextField;

// The yes/no box: one instance for the program's life, reused by every request.
class ConfirmBoxUI : public KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::confirmBoxUI;
    static constexpr std::string_view LAYOUT = "ConfirmBoxUIMC";
    using Callback = std::function<void(ConfirmBoxReturnInfo&)>;

    ConfirmBoxUI();
    ~ConfirmBoxUI() override;

    // The one registered with the current window system; null without one.
    static ConfirmBoxUI* ins();

    // Swaps Yes and No when `isChange` differs from how they stand now.
    virtual void changeLocation(bool isChange);
    // Replaces the callback and parameter of any earlier request.
    virtual void setFunction(Callback fun, std::any pars = {});
    // Yes closes first, then calls back, so the callback may open the box again.
    virtual void onClickYes();
    // No closes first too: a request made from the callback stays on screen.
    virtual void onClickNo();
    void onCloseUI() override;
    void destory() override;

    bool isChange() const { return m_isChange; }
    KvTextField* txtContent() const { return m_txtContent.get(); }
    KvButton* buttonYes() const { return m_buttonYes.get(); }
    KvButton* buttonNo() const { return m_buttonNo.get(); }
    scene::Sprite* backgroundLayer() const { return m_flattenSprite.get(); }

protected:
    void onParseUIComponent(const LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;
    virtual void addListener();
    virtual void removeListener();

private:
    void swapButtons();
    void answer(bool confirm);

    std::shared_ptr<KvTextField> m_txtContent;
    std::shared_ptr<KvButton> m_buttonYes;
    std::shared_ptr<KvButton> m_buttonNo;
    std::shared_ptr<scene::Sprite> m_flattenSprite;
    Callback m_fun;
    std::shared_ptr<ConfirmBoxReturnInfo> m_returnInfo;
    bool m_isChange = false;
};

} // namespace kv::ui
