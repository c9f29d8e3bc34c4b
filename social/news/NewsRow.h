#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/MemberTable.h"
#include "ui/list/KvListBarBase.h"

namespace kv::scene {
class TextField;
}
namespace kv::ui {
struct LayoutChild;
}

namespace kv::social {

class FriendManager;
class NewsEnvironment;

// What a news row asks of the list that holds it (the news window).
class NewsRowHost {
public:
    virtual FriendManager& friends() = 0;
    virtual NewsEnvironment& environment() = 0;
    // A row that answered leaves the list.
    virtual void removeRow(const std::shared_ptr<ui::KvListBarBase>& row) = 0;
    // An answered invitation is forgotten.
    virtual void forgetInvitation(const std::string& sourcePlayerId) = 0;

protected:
    ~NewsRowHost() = default;
};

// What the news rows share: the layout conversion (common buttons first, "Image" and "Point" anchors), the
// row background at the bottom, the sex badge and level picture, and a click sound for every answer.
class NewsRow : public ui::KvListBarBase {
public:
    static constexpr std::string_view BG_FRAME = "bg_receiveAdd";

protected:
    // `images`: whether anchors named "...Image" become empty images (not for the report row).
    void build(std::string_view layout, bool images);
    void addSexAndLevel(scene::Sprite* sexPoint, scene::Sprite* levelPoint, std::uint32_t sex);
    static void clickSound();
    static std::string text(std::string_view section, std::string_view key,
                            std::initializer_list<std::string> args = {});
    ui::MemberTable m_members;
};

// A row waiting on the player's answer to another player (a friend request, a battle invitation): the asking
// player's name, level and sex, accept and refuse, each tap one answer().
class AnswerRow : public NewsRow {
public:
    virtual void answer(bool agreed) = 0;

protected:
    // Builds the row from `layout` and shows who asks.
    void buildAnswer(std::string_view layout, const std::string& name, std::uint32_t level, std::uint32_t sex);

    std::shared_ptr<scene::DisplayObject> m_okButton, m_noButton;
    std::shared_ptr<scene::TextField> m_txtNameText, m_txtLevelText;
    std::shared_ptr<scene::Sprite> m_sexPoint, m_levelPoint;
};

} // namespace kv::social
