#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

namespace kv::hud {

class CommonTopSprite;
class MainMap;
class NoviceGroups;
class NoviceGuide;
class PromptTimer;
class RightShowUI;

// What the HUD shows of features that live elsewhere; app/ answers. Each default is what the HUD shows while
// the feature is not there.
class HudSources {
public:
    virtual ~HudSources() = default;
    // The login bonus's open level (0: open from the first level).
    virtual std::int32_t loginBonusOpenLevel() { return 0; }
    // The function bar: stamina of one campaign stage, a weapon that can be upgraded now, battle invitations
    // and stamina presents waiting, and the bonus cards opened (false when no draw is left).
    virtual std::int32_t spCost() { return 0; }
    virtual bool hasCanUpgradeWeapon() { return false; }
    virtual std::int32_t inviteBattleCount() { return 0; }
    virtual std::int32_t presentSpCount() { return 0; }
    virtual bool showBattleBonus() { return false; }
    // The arena's daily challenges.
    virtual std::int32_t arenaChallengeNum() { return 0; }
    // Whether a hero can be promoted.
    virtual bool heroCanUp() { return false; }
    // The shop kind the refreshing shop shows; none while it is not open.
    virtual std::optional<std::int32_t> shopRandomType() { return std::nullopt; }
    // The program clock the town's taps are timed on (milliseconds).
    virtual std::int64_t clock();
    // The draw boxes: whether a free gold draw is left today, and how many the day has.
    virtual bool isDayFreeTimes() { return false; }
    virtual std::int32_t freeTimes() { return 0; }
    // The right-side menu the campaign screen carries; none before that screen is built.
    virtual RightShowUI* campaignRightMenu() { return nullptr; }
};

// The run's town as the HUD reaches it; app/ builds it from the enter-world answer.
class Town {
public:
    virtual ~Town() = default;
    virtual MainMap* mainMap() const = 0;
};

// The HUD of one run: what it reads of other features and the instances of the run the class-wide calls reach
// (the guide, its groups, the right menus' prompt timer, the town). Each of those is owned elsewhere and fills
// its slot for its lifetime; while the services live they are current().
class HudServices {
public:
    // Without sources the HUD shows every default.
    explicit HudServices(HudSources* sources = nullptr);
    ~HudServices();
    HudServices(const HudServices&) = delete;
    HudServices& operator=(const HudServices&) = delete;

    static HudServices* current();
    // What the current run's sources answer; `none` without a run.
    template <typename R>
    static R ask(R (HudSources::*question)(), std::type_identity_t<R> none)
    {
        HudServices* run = current();
        return run ? (run->sources().*question)() : none;
    }

    HudSources& sources() { return m_sources ? *m_sources : m_defaults; }

    NoviceGuide* guide() const { return m_guide; }
    NoviceGroups* groups() const { return m_groups; }
    PromptTimer* prompts() const { return m_prompts; }
    Town* town() const { return m_town; }
    // The run's top bar once its menu is built; null before, and without a run.
    static CommonTopSprite* currentTopBar()
    {
        const HudServices* run = current();
        return run ? run->m_topBar : nullptr;
    }
    // True the first time the run finds `picture` missing: each is logged once a run.
    bool firstMissingArt(std::string picture) { return m_missingArt.insert(std::move(picture)).second; }

    // Each instance fills its slot when made and empties it when it goes (if it still holds it).
    void fillGuide(NoviceGuide* guide) { m_guide = guide; }
    void emptyGuide(const NoviceGuide* guide) { empty(m_guide, guide); }
    void fillGroups(NoviceGroups* groups) { m_groups = groups; }
    void emptyGroups(const NoviceGroups* groups) { empty(m_groups, groups); }
    void fillPrompts(PromptTimer* prompts) { m_prompts = prompts; }
    void emptyPrompts(const PromptTimer* prompts) { empty(m_prompts, prompts); }
    void fillTown(Town* town) { m_town = town; }
    void emptyTown(const Town* town) { empty(m_town, town); }
    void fillTopBar(CommonTopSprite* bar) { m_topBar = bar; }
    void emptyTopBar(const CommonTopSprite* bar) { empty(m_topBar, bar); }

private:
    template <typename T>
    static void empty(T*& slot, const T* leaving)
    {
        if (slot == leaving)
            slot = nullptr;
    }

    HudSources* m_sources;
    HudSources m_defaults;
    NoviceGuide* m_guide = nullptr;
    NoviceGroups* m_groups = nullptr;
    PromptTimer* m_prompts = nullptr;
    Town* m_town = nullptr;
    CommonTopSprite* m_topBar = nullptr;
    std::set<std::string, std::less<>> m_missingArt;
};

} // namespace kv::hud
