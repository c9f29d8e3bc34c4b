#include "items/gembox/GemUI.h"

#include "engine/sound/GameSoundManager.h"
#include "items/gembox/GemBoxResources.h"
#include "net/messages/bag/gem.h"
#include "ui/KvUIManager.h"
#include "ui/effect/CommonEffect.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {

GemUI::GemUI(GemBoxContext context)
    : GemBoxPanel(LAYOUT, game::GemManager::PREMIUM, context)
{
}

// Until the world has answered with a cooldown, none runs: the box is free.
bool GemUI::isFree() const { return m_leadRefreshTime <= 0; }

bool GemUI::mayRefresh() const { return true; }

std::string GemUI::freeStatus() const { return ui::DiversityManager::getString("gemBox", "freeGem"); }

bool GemUI::checkPurse(std::int32_t price) { return m_context.env.checkPlayerMoney(price); }

void GemUI::beforeThrottle() { engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_ACTMAP_PICK_CHEST); }

void GemUI::onFirstOnStage() { startLoopEffect(); }

void GemUI::startLoopEffect()
{
    if (m_gemEffect && !m_loopEffect)
        m_loopEffect = ui::KvUIManager::showUIEffect(GEM_BOX_EFFECT_CODE, 0, 0, nullptr, -1, {}, m_gemEffect.get());
}

void GemUI::dropLoopEffect()
{
    if (!m_loopEffect)
        return;
    m_loopEffect->removeFromParent();
    m_loopEffect->dispose();
    m_loopEffect.reset();
}

void GemUI::onBuyGemAnswer(const net::messages::BuyGemAnswer& answer)
{
    if (answer.nextGemFreeTime < 1) {
        // The world says it is due: a countdown of an earlier answer must not make the tap a paid one.
        m_leadRefreshTime = 0;
        setStatus(freeStatus());
        showFreeLabel();
    } else {
        setNextRefreshTimes(answer.nextGemFreeTime);
        showOnePrice();
    }
    showTierText(answer.drawedGemTimes);
}

} // namespace kv::items
