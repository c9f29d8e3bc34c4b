#pragma once

#include "items/gembox/GemBoxPanel.h"

namespace kv::items {

// The premium box panel: one free draw whenever the world's cooldown has run out, paid with the premium
// currency. No free draw is offered before the world has told the box state.
class GemUI : public GemBoxPanel {
public:
    static constexpr std::string_view LAYOUT = "GemBoxUI";

    explicit GemUI(GemBoxContext context);

    bool isFree() const override;
    bool isGemFree() const { return isFree(); }

    void onBuyGemAnswer(const net::messages::BuyGemAnswer& answer) override;
    // The box's looping effect, while its window shows: closed, the box animates nothing nobody sees and lets
    // go of the effect's textures.
    void startLoopEffect();
    void dropLoopEffect();
    scene::DisplayObject* loopEffect() const { return m_loopEffect.get(); }

protected:
    void onFirstOnStage() override;
    bool mayRefresh() const override;
    std::string freeStatus() const override;
    bool checkPurse(std::int32_t price) override;
    void beforeThrottle() override;

private:
    std::shared_ptr<scene::DisplayObject> m_loopEffect;
};

} // namespace kv::items
