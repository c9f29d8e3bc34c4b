/*
 * Declares the window that lists the arena's battle reports. It reads the messages from the arena
 * model and sends replay requests through the environment, and it keeps its rows both in the
 * visible list and in a vector that rows() exposes.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::game {
class ArenaManager;
}
namespace kv::scene {
class TextField;
}
namespace kv::ui {
class KvButton;
class KvCommonList;
} // namespace kv::ui

namespace kv::world {

class ArenaEnvironment;
class ArenaReportbarUI;

// The arena's battle reports: the kept messages newest first, rebuilt at every show, each with its replay.
class ArenaReportNewUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::ArenaReportNewUI;
    static constexpr std::string_view LAYOUT = "ArenaReportUIMC";
    static constexpr std::int32_t LIST_WIDTH = 1000;
    static constexpr std::int32_t LIST_HEIGHT = 430;
    static constexpr double LIST_X = -453;
    static constexpr double LIST_Y = -165;

    ArenaReportNewUI(game::ArenaManager& model, ArenaEnvironment& environment);
    ~ArenaReportNewUI() override;

    void onShowUI() override;

    const std::vector<std::shared_ptr<ArenaReportbarUI>>& rows() const { return m_rows; }
    ui::KvCommonList* listreport() const { return m_listreport.get(); }

protected:
    void onConstructed() override;

private:
    // Held by reference, as is the environment, so both must outlive the window.
    game::ArenaManager& m_model;
    ArenaEnvironment& m_environment;
    std::shared_ptr<scene::TextField> m_tltleTex;
    std::shared_ptr<ui::KvButton> m_goBlack;
    // Null until onConstructed creates it; onShowUI uses it without a check.
    std::shared_ptr<ui::KvCommonList> m_listreport;
    // Same order as the list, newest first; replaced at each show, so callers should not keep the
    // reference's contents across shows.
    std::vector<std::shared_ptr<ArenaReportbarUI>> m_rows;
};

} // namespace kv::world
