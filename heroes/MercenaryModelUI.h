#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"

namespace kv::game {
class GameMercenary;
}
namespace kv::kit {
class Button;
}
namespace kv::scene {
class TextField;
}
namespace kv::ui {
class KvSTLTextField;
}

namespace kv::heroes {

// The model panel of the reveal: the hero's animated model, its name, the optional "show up" line and OK.
class MercenaryModelUI : public ui::KvUIBase {
public:
    static constexpr std::string_view LAYOUT = "MercenaryModelMC";
    // Its images are cut from the reveal's atlas.
    static constexpr std::string_view UI_RES = "ui/mercenaryUI/mercenaryAddUI.atf";

    // `onOK` advances the reveal's queue.
    explicit MercenaryModelUI(std::function<void()> onOK = {});
    ~MercenaryModelUI() override;

    void showData(std::string_view mId, bool isShowUpText = false);
    void clearMercenaryShow();
    void onClickOK(scene::Event& event);

    game::GameMercenary* gameMercenary() const { return m_gameMercenary.get(); }
    scene::TextField* txtName() const { return m_txtName.get(); }
    ui::KvSTLTextField* txtShowUp() const { return m_txtShowUp.get(); }
    kit::Button* cmdOK() const { return m_cmdOK.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    std::function<void()> m_onOK;
    std::shared_ptr<scene::Sprite> m_modelPoint;
    std::shared_ptr<scene::TextField> m_txtName;
    std::shared_ptr<ui::KvSTLTextField> m_txtShowUp;
    std::shared_ptr<kit::Button> m_cmdOK;
    std::shared_ptr<game::GameMercenary> m_gameMercenary;
    std::shared_ptr<scene::Sprite> m_bg = std::make_shared<scene::Sprite>();
    scene::Subscription m_okTap;
};

} // namespace kv::heroes
