#pragma once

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
namespace kv::ui {
class KvTextField;
struct LayoutChild;
} // namespace kv::ui

namespace kv::world {

// One elite stage of the world map's list: its name, a lock and a veil while it is closed, a new-stage marker
// while it is open and not yet beaten. Tapping an open row opens the elite window on its stage.
class EliteBar : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "EliteBarUIMC";
    static constexpr std::string_view VOSKWORD_EFFCODE = "ui000";
    static constexpr std::uint32_t VEIL_COLOUR = 0x666666;

    EliteBar(game::CampaignModel& model, std::string code);
    ~EliteBar() override;

    const std::string& code() const { return m_code; }
    const std::string& levelCode() const { return m_levelCode; }
    const std::string& areaCode() const { return m_areaCode; }
    bool isOpenRow() const { return m_isOpen; }
    bool isArriveRow() const { return m_isArrive; }
    void isOpen(bool open);
    void isArrive(bool reached);
    void setIsSelected(bool value) override;
    void destroy() override;

    bool isPlayFiger() const { return m_isFigerEff; }
    void setIsPlayFiger(bool on) { m_isFigerEff = on; }
    void playFigerEffect();
    void figerEffectDispose();

    ui::KvTextField* txtName() const { return m_txtName.get(); }
    scene::DisplayObject* imgNew() const { return m_imgNew.get(); }
    scene::DisplayObject* imgLock() const { return m_imgLock.get(); }
    kit::Scale9Image* imgMask() const { return m_imgMask.get(); }
    scene::DisplayObject* fingerEff() const { return m_fingerEff.get(); }

private:
    std::shared_ptr<scene::DisplayObject> getOtherComponent(const ui::LayoutChild& child);

    game::CampaignModel& m_model;
    std::string m_code, m_levelCode, m_areaCode;
    bool m_isOpen = false;
    bool m_isArrive = false;
    bool m_isFigerEff = false;
    ui::MemberTable m_members;
    std::shared_ptr<ui::KvTextField> m_txtName;
    std::shared_ptr<scene::DisplayObject> m_imgNew, m_imgLock;
    std::shared_ptr<kit::Scale9Image> m_imgMask;
    std::shared_ptr<scene::DisplayObject> m_fingerEff;
};

} // namespace kv::world
