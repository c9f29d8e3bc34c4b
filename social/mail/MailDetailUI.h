#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "social/mail/MailAtlas.h"
#include "social/mail/MailManager.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::scene {
class Image;
class TextField;
} // namespace kv::scene
namespace kv::ui {
class KvButton;
class KvScorllTxt;
class KvSTLTextField;
} // namespace kv::ui

namespace kv::social {

class MailEnvironment;

// One mail: its title, its body in a scrolling text, up to five item kinds and three amounts; collect (after a
// bag check), delete (after a confirmation and a bag check) or close.
class MailDetailUI : public ui::IconItemUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::MailDetailUI;
    static constexpr std::string_view LAYOUT = "MailDetailUIMC";
    static constexpr std::string_view UI_RES = MAIL_UI_RES;
    static constexpr std::size_t ITEM_SLOTS = 5;
    static constexpr double SLOT_SCALE = 0.7;
    static constexpr double fullTxtHeigth = 450;
    static constexpr double txtHeigth = 250;
    static constexpr double TEXT_X = -250;
    static constexpr double TEXT_Y = -252;
    static constexpr double TEXT_WIDTH = 500;

    MailDetailUI(MailBox& box, MailEnvironment& environment);
    ~MailDetailUI() override;

    void setInfo(const MailPtr& mail);
    void onCloseUI() override;
    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    // A tapped attachment shows its item's details, without actions.
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;

    void onGet();
    void onDelete();
    // The answer of the delete confirmation.
    void onDeleteAnswer(bool confirmed);

    ui::KvScorllTxt* detailTxt() const { return m_detailTxt.get(); }
    scene::Sprite* attachments() const { return m_downSp.get(); }
    bool isFullTxt() const { return m_isFullTxt; }
    // Something to collect: the attachments area's items and amounts, or points or experience alone.
    bool isCollectable() const { return m_collectable; }
    // Item kinds the mail carries (the bag is asked for all of them), of which at most five show.
    std::int32_t itemKinds() const { return m_itemKinds; }
    std::int32_t itemNum() const { return m_itemNum; }
    const std::string& mailId() const { return m_mailId; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void clear();

    MailBox& m_box;
    MailEnvironment& m_environment;
    std::string m_mailId;
    bool m_isFullTxt = false;
    bool m_collectable = false;
    std::int32_t m_itemNum = 0;
    std::int32_t m_itemKinds = 0;
    std::vector<SlotPtr> m_iconAnchorList;
    std::shared_ptr<scene::Sprite> m_downSp, m_fen;
    std::shared_ptr<ui::KvScorllTxt> m_detailTxt;
    std::shared_ptr<ui::KvSTLTextField> m_bgTitle;
    std::shared_ptr<ui::KvButton> m_btnDelete, m_btnGet, m_closeBtn;
    std::shared_ptr<scene::DisplayObject> m_bg1, m_bg2, m_vbDiamondBg, m_vbCoin, m_vbExp;
    std::shared_ptr<scene::TextField> m_vbTxtGem, m_vbTxtGold, m_vbTxtexp, m_vbTitle;
};

} // namespace kv::social
