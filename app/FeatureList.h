#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FeatureSetup.h"

namespace kv::game {
class BagModel;
class CampaignModel;
} // namespace kv::game

namespace kv::items {
class EarnedTitles;
}

namespace kv::platform {
class EventLoop;
}

namespace kv::social {
class SocialServices;
}

namespace kv::app {

class KvGameSwc;

// What the run's features are made with.
struct FeatureRun {
    platform::EventLoop& loop;
    ConfigDispatch& dispatch;
    game::CampaignModel& campaign;
    // The run's bag and earned titles, which the bag screens and the equipment screens draw.
    game::BagModel& bag;
    items::EarnedTitles& titles;
    // The main module, null until it is made: the player state's events and payment address go through it.
    std::function<KvGameSwc*()> mainModule;
    // The social layer's run object: the chat history the chat window draws.
    social::SocialServices& social;
};

// The run's features in their one order (app/FeatureList.cpp). Each is made, its tables registered and its
// start installed before the next is made, so the managers' steps after the first login, the table handlers
// and the registries' windows follow this order; the features end in reverse order. Adding a feature is one line
// there.
class FeatureList {
public:
    explicit FeatureList(FeatureRun run);
    ~FeatureList();
    FeatureList(const FeatureList&) = delete;
    FeatureList& operator=(const FeatureList&) = delete;

    // What every feature preloads, in the list's order.
    std::vector<std::string> preload() const;
    // Every window the features name, in the list's order.
    std::vector<FeatureWindow> windows() const;
    // Every feature resets what the player who left had.
    void leaveWorld();

    // The feature of that class; null when there is none (or it has ended).
    template <class T>
    T* find() const
    {
        for (const std::unique_ptr<FeatureSetup>& feature : m_features)
            if (auto* found = dynamic_cast<T*>(feature.get()))
                return found;
        return nullptr;
    }

private:
    template <class T, class... Args>
    T& add(Args&&... args);

    FeatureRun m_run;
    std::vector<std::unique_ptr<FeatureSetup>> m_features;
};

} // namespace kv::app
