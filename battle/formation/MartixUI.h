#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/formation/ContinualSkillManager.h"
#include "net/CommandSubscription.h"
#include "scene_events/ListenerKey.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::scene {
class Image;
class TouchEvent;
} // namespace kv::scene

namespace kv::net::messages {
class EnterWorldAnswer;
class PlayerLevelUpNotify;
} // namespace kv::net::messages

namespace kv::battle {

class HeadBar;

// The formation board: seven sites, a lock over each site the level has not opened, the eight link bars
// between neighbouring sites and the effects of a new link and of the next free site. Embedded in the
// formation screen (edit mode) or, in alone mode, showing another player's formation with that player's ranks.
// Every board in edit mode keeps ContinualSkillManager::openNum up to date with the local player's level.
class MartixUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::MartixUI;
    static constexpr std::string_view LAYOUT = "MatrixUIMC";
    static constexpr std::string_view MATRIX_LINE_V_EFF = "Matrix_line_v_eff";
    static constexpr std::string_view MATRIX_LINE_H_EFF = "Matrix_line_h_eff";
    static constexpr std::string_view MATRIX_SITE_EFF = "Matrix_site_eff";
    static constexpr double SITE_SIZE = 100;

    MartixUI();
    ~MartixUI() override;

    void setMatrix(const FormationTypes& matrixObj, const std::map<std::int32_t, std::int32_t>& rankObj,
                   std::function<void(std::int32_t type, std::int32_t site)> fun, std::int32_t lv);
    void addMartix(const std::vector<std::shared_ptr<HeadBar>>& barList);
    void addOneHead(const std::shared_ptr<HeadBar>& bar, std::int32_t index);
    void removeHead(HeadBar* bar, std::int32_t index);
    void clearHead();
    void setConnectImg(bool isAloneUI = false, const std::map<std::int32_t, std::int32_t>* rankObj = nullptr);
    void skillConnectImgFactor(std::int32_t color, std::int32_t index);
    void showEff();
    void onPlayerLevelUp(const net::messages::PlayerLevelUpNotify& notify);
    void onPlayerEnterWorld(const net::messages::EnterWorldAnswer& answer);

    // The link list before the last change, so only new links play their effect.
    std::vector<LinkSkill> reConnArr;

    scene::Sprite* point(std::int32_t site) const;
    scene::Image* conImg(std::int32_t index) const { return m_conImg[static_cast<std::size_t>(index)].get(); }
    scene::Image* lock(std::int32_t site) const { return m_lock[static_cast<std::size_t>(site)].get(); }
    const std::string& linkFrame(std::int32_t index) const { return m_linkFrames[static_cast<std::size_t>(index)]; }
    bool isAlone() const { return m_isAlone; }
    bool hasSiteEffect() const { return m_siteEff != nullptr; }
    const std::vector<std::shared_ptr<HeadBar>>& aloneHeads() const { return m_martixAloneHeadList; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void ckeckLock(std::int32_t lv = -1);
    void openLevel(scene::TouchEvent& event);
    bool isPlayEff(std::int32_t color, std::int32_t index) const;
    void setAloneUIHeadSkill(const LinkSkill& record);

    bool m_isAlone = false;
    std::array<std::shared_ptr<scene::Sprite>, 7> m_point;
    std::array<std::shared_ptr<scene::Image>, 8> m_conImg;
    std::array<std::string, 8> m_linkFrames;
    std::array<std::shared_ptr<scene::Image>, 7> m_lock;
    std::array<std::int32_t, 7> m_lockLevel{};
    std::shared_ptr<scene::DisplayObject> m_siteEff;
    Formation m_martixAlone;
    std::vector<std::shared_ptr<HeadBar>> m_martixAloneHeadList;
    std::map<std::int32_t, std::int32_t> m_rankObj;
    std::vector<net::CommandSubscription> m_commandKeys;
    net::GameClient* m_client = nullptr;
};

} // namespace kv::battle
