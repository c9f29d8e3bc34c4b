#pragma once

#include <cstdint>

#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"

namespace kv::hud {

// The buttons the prompt strip and the function bar both carry (stamina fetch, praise, raid, battle bonus with
// its count): when each shows and what a tap on each does, for whichever window holds them. Any may be missing
// from a layout.
struct PromptButtons {
    ui::KvButton* fetchSp = nullptr;
    ui::KvButton* praise = nullptr;
    ui::KvButton* rob = nullptr;
    ui::KvButton* bonus = nullptr;
    ui::KvTextField* count = nullptr;
    scene::DisplayObject* countBg = nullptr;

    // The four at the visible bottom left of `window`, the count over the bonus button.
    void place(scene::DisplayObject& window) const;
    // The fetch button inside the daily windows, by the local player's last fetch and the server clock.
    void refreshFetch() const;
    void showPraise() const;
    void showRob() const;
    void showBonus(bool value) const;
    void setCount(std::int32_t count) const;
    // The battle-bonus count the server pushed: the button and its count show from one on.
    void countNotify(std::uint32_t times) const;
    void onClickPraise() const;
    void onClickRob() const;
    static void onClickFetchSp();
    static void onClickBonus();
};

} // namespace kv::hud
