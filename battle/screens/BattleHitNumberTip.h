#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scene/display/Sprite.h"

namespace kv::scene {
class DelayedCall;
class Image;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class KvTextField;
}

namespace kv::battle {

// One side's hit counter during a chain of linked skills: a number that slides in with every hit from the
// second on, and a grade word with its sound when the chain ends (10 hits and up).
class BattleHitNumberTip : public scene::Sprite {
public:
    struct Grade {
        std::int32_t hits;
        std::string_view frame;
        std::string_view sound;
    };
    // Highest first: the first row the count reaches is the grade.
    static constexpr Grade GRADES[] = {
        {50, "godlike", "effectSound/ui/battleGodlike.mp3"}, {40, "perfect", "effectSound/ui/battlePerfect.mp3"},
        {30, "great", "effectSound/ui/battleGreat.mp3"},     {20, "nice", "effectSound/ui/battleNice.mp3"},
        {10, "good", "effectSound/ui/battleGood.mp3"},
    };

    BattleHitNumberTip();
    ~BattleHitNumberTip() override;

    void addHitCount(std::int32_t v = 1, bool isShow = true);
    void resetHit();
    void setGood();
    std::int32_t hitCount() const { return m_hitCount; }

    scene::Sprite* hitSprite() const { return m_hitSprite.get(); }
    ui::KvTextField* hitTxt() const { return m_hitTxt.get(); }
    scene::Image* goodImg() const { return m_goodImg.get(); }
    // The grade frame last shown, empty before the first.
    const std::string& grade() const { return m_grade; }

private:
    void away();

    std::int32_t m_hitCount = 0;
    std::string m_grade;
    std::shared_ptr<scene::Sprite> m_hitSprite;
    std::shared_ptr<scene::Image> m_hitBG;
    std::shared_ptr<ui::KvTextField> m_hitTxt;
    std::shared_ptr<scene::Image> m_goodImg;
    std::shared_ptr<scene::Tween> m_tween;
    std::shared_ptr<scene::Tween> m_bgTween;
    std::shared_ptr<scene::Tween> m_goodTween;
    std::shared_ptr<scene::DelayedCall> m_delayCall;
};

// The smaller counter of combined skills. No HP panel gives it a place, so it is made only where one does.
class BattleComboNumberTip : public scene::Sprite {
public:
    BattleComboNumberTip();
    ~BattleComboNumberTip() override;

    void addComboCount(std::int32_t v = 1);
    void resetCombo();
    std::int32_t comboCount() const { return m_comboCount; }

private:
    std::int32_t m_comboCount = 0;
    std::shared_ptr<scene::Image> m_comboBG;
    std::shared_ptr<ui::KvTextField> m_comboTxt;
    std::shared_ptr<scene::Tween> m_tween;
};

} // namespace kv::battle
