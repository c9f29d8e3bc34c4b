#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scene/display/Sprite.h"

namespace kv::scene {
class Image;
}
namespace kv::ui {
class KvTextField;
}

namespace kv::battle {

// One entry of the link-skill list: the hero's head, the skill's name and, for a link that continues a chain,
// the chain position and the effect type of the skill before it. The head's atlas (a hero screen's) is counted as
// in use while the entry lives, so its GPU copy is there even after the screen that loaded it has closed.
class BattleComboUI : public scene::Sprite {
public:
    static constexpr std::string_view LAYOUT = "BattleComboUIMC";

    // A head frame reference read once: the atlas and the frame in it (both empty when the reference has none).
    struct Head {
        std::string atlas;
        std::string frame;
    };
    static Head headOf(std::string_view headIconRes);

    static std::shared_ptr<BattleComboUI> create(const std::string& headIconRes, const std::string& skillName);

    void setComboInfo(std::int32_t skillContNum, const std::string& skillEffect);
    void dispose() override;
    // Out of the list: its head's atlas is no longer counted as in use. It may be shown again with reuse.
    void park();
    // As create makes a new entry, on this one (parked): its images and text are kept, only what they show changes.
    void reuse(const std::string& headIconRes, const std::string& skillName);
    void reuse(const Head& head, const std::string& skillName);
    // Drawn once ahead (a spare, while the battle prepares) with every part showing, so that its showings in the
    // battle compile into batches that are there already. Left as create left it.
    void prepare();

    ui::KvTextField* textSkillName() const { return m_textSkillName.get(); }
    scene::Sprite* pointCombo() const { return m_pointCombo.get(); }
    scene::Image* imgType() const { return m_imgType.get(); }

private:
    void show(const Head& head, const std::string& skillName);

    std::shared_ptr<ui::KvTextField> m_textSkillName;
    std::shared_ptr<scene::Sprite> m_pointMerHead;
    std::shared_ptr<scene::Sprite> m_pointCombo;
    std::shared_ptr<scene::Image> m_imgType;
    std::shared_ptr<scene::Image> m_head;
    std::shared_ptr<scene::Image> m_comboNumber;
    std::shared_ptr<scene::Image> m_comboWord;
    std::string m_typeFrame;
    // Where create left it (the list's tweens move and shrink it).
    double m_builtScaleX = 1;
    double m_builtScaleY = 1;
    double m_builtX = 0;
    double m_builtY = 0;
    // The atlas of the head shown, counted as in use while the entry lives (empty once released).
    std::string m_headAtlas;
    static constexpr std::size_t HEAD_ATLAS_ROOM = 64;
};

} // namespace kv::battle
