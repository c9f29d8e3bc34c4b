#pragma once

#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "ui/WindowName.h"

namespace kv::items {
class SoulManager;
}

namespace kv::app {

// The gains and reveals in the run: the new-hero reveal, the attribute comparison, the gained-items pop-up, the
// single-item tip and the new-item showcase, made once the game connection exists, with what they need of the
// formation, weapon and soul models answered here.
class GainsSetup : public FeatureSetup {
public:
    // The showcase names a soul equip's fragment through the soul model, when there is one.
    explicit GainsSetup(const items::SoulManager* soul = nullptr)
        : m_soul(soul)
    {
    }
    static void install(const items::SoulManager* soul);
    void install() override { install(m_soul); }
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::mercenaryAddUI, ui::WindowName::fullAttrUI, ui::WindowName::ItemAddNewUI,
                         ui::WindowName::itemAddTip, ui::WindowName::AddNewItemUI});
    }
    // Their layouts and atlases, loaded by the start chain.
    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    // The battle bonus screen closed: gains held back for it may show.
    static void releaseItemAddNew();

private:
    const items::SoulManager* m_soul;
};

} // namespace kv::app
