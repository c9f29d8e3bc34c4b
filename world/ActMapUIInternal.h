#pragma once

// What the campaign screen's own files share; nothing outside them includes it.
namespace kv::world::act_map_ui {

// The scale the screen's atlas frames are cut at.
inline constexpr double FRAME_SCALE = 0.8;

} // namespace kv::world::act_map_ui
