#pragma once

#include <string_view>

#include "ui/KvUIBase.h"

namespace kv::scene {
class TouchEvent;
}

namespace kv::world {

class ExpeditionManager;

// What the expedition's pop-ups share: the expedition model, pictures and location points from the atlas, and a
// dimmed backdrop whose tap closes the pop-up.
class ExpeditionPopUp : public ui::KvUIBase {
public:
    // Dims the pop-up backdrop and listens to it, once.
    void setpopUpBGEvent();
    // A tap ending on the backdrop closes the pop-up.
    virtual void onClickMask(scene::TouchEvent& event);

protected:
    ExpeditionPopUp(std::string_view layout, ExpeditionManager& model);

    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;

    ExpeditionManager& m_model;

private:
    bool m_maskListening = false;
};

} // namespace kv::world
