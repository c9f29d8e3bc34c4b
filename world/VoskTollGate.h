#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/MemberTable.h"
#include "ui/list/KvListBarBase.h"

namespace kv::game {
class CampaignModel;
}
namespace kv::kit {
class Scale9Image;
}
namespace kv::net {
class NetCommand;
}
namespace kv::ui {
class IconItemAnchorage;
class KvTextField;
struct ConfirmBoxReturnInfo;
struct LayoutChild;
} // namespace kv::ui

namespace kv::world {

// What a gate row hands on: a level-map choice to the formation screen, a cooldown purchase to the server.
class TollGateOwner {
public:
    virtual void selectLevelMap(std::shared_ptr<net::NetCommand> request) = 0;
    virtual void send(std::shared_ptr<net::NetCommand> request) = 0;
    virtual bool checkMoney(std::int32_t price) = 0;

protected:
    ~TollGateOwner() = default;
};

// One level map (type 0) or elite level map (type 1) of an area as a list row: the area and map names, an
// item icon, the new, current and closed looks and, for an elite gate, its cooldown. A tap chooses the level
// map (after a confirmation unless the player stands on its first stage) or opens the elite window.
class VoskTollGate : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "VoskTollGateMC";
    static constexpr std::string_view ACT_CURRENTSTEP_EFFCODE01 = "act_currentstep_effCode01";
    static constexpr std::string_view ACT_CURRENTSTEP_EFFCODE02 = "act_currentstep_effCode02";
    static constexpr std::string_view VOSKWORD_EFFCODE = "ui000";
    static constexpr std::uint32_t GREY = 0x666666;
    static constexpr std::int32_t ICON_SIZE = 100;
    static constexpr double ICON_SCALE = 0.9;

    VoskTollGate(game::CampaignModel& model, TollGateOwner& owner, std::string levelMapCode, std::int32_t type);
    ~VoskTollGate() override;

    std::int32_t type() const { return m_type; }
    const std::string& levelMapCode() const { return m_levelMapCode; }
    const std::string& areaCode() const { return m_areaCode; }
    bool isCurrActMap() const { return m_isCurrActMap; }
    void setIsCurrActMap(bool value);
    bool isOpen() const { return m_isOpen; }
    void setIsOpen(bool value);
    bool isNewAct() const { return m_isNewAct; }
    void setIsNewAct(bool value);
    bool isHaveTime() const { return m_isHaveTime; }
    void setIsHaveTime(bool value);
    const std::string& cDFlag() const { return m_cDFlag; }
    void setCDFlag(const std::string& flag);
    bool isPlayFiger() const { return m_isFigerEff; }
    void setIsPlayFiger(bool on) { m_isFigerEff = on; }
    void playFigerEffect();
    void figerEffectDispose();
    void playEff();
    void refreshBG();

    void setIsSelected(bool value) override;
    void setIsTouchDown(bool value) override;
    void onTouchDownEnd() override;
    void destroy() override;

    void confirmSelectLevelMap(const ui::ConfirmBoxReturnInfo& answer);
    void confirmClearCdTime(const ui::ConfirmBoxReturnInfo& answer);
    void sendSelectLevelMapReq(std::int32_t areaIndex, std::int32_t levelMapIndex);
    void onClickFetchAward();

    ui::KvTextField* txt() const { return m_txt.get(); }
    ui::KvTextField* txtTime() const { return m_txtTime.get(); }
    kit::Scale9Image* scale9Image() const { return m_scale9Image.get(); }
    ui::IconItemAnchorage* iconBag() const { return m_iconBag.get(); }
    scene::DisplayObject* imgMark() const { return m_imgMark.get(); }
    scene::DisplayObject* imgNew() const { return m_imgNew.get(); }
    const std::string& skin() const { return m_skin; }

private:
    std::shared_ptr<scene::DisplayObject> getOtherComponent(const ui::LayoutChild& child);
    void setSkin(std::string_view skin);

    game::CampaignModel& m_model;
    TollGateOwner& m_owner;
    std::int32_t m_type;
    bool m_isCurrActMap = false;
    bool m_isOpen = false;
    bool m_isNewAct = false;
    bool m_isHaveTime = false;
    bool m_isFigerEff = false;
    std::string m_levelMapCode, m_areaCode, m_cDFlag, m_skin = "9s_3";
    ui::MemberTable m_members;
    std::shared_ptr<ui::KvTextField> m_txt, m_txtTime;
    std::shared_ptr<kit::Scale9Image> m_scale9Image;
    std::shared_ptr<ui::IconItemAnchorage> m_iconBag;
    std::shared_ptr<scene::DisplayObject> m_imgMark, m_imgNew;
    std::shared_ptr<scene::DisplayObject> m_downEff, m_upEff, m_fingerEff;
};

} // namespace kv::world
