#pragma once

// Test support: a fixed scene for the pixel tests and the helpers that draw it into PNG files.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace kv::scene {

class Stage;

// Draws the stage with the current render host's context (cleared to the stage colour) and writes the frame
// as PNG. False, with the reason, when there is no valid context or the file cannot be written.
bool writeScreenshot(Stage& stage, const std::filesystem::path& path, std::string* error = nullptr);

// A fixed scene that shows what the renderer does (coloured and textured quads, nested transformed sprites,
// a clipped sprite, each blend mode), for a stage of the given size.
std::shared_ptr<Stage> makeTestScene(std::int32_t width, std::int32_t height);

// Renders the test scene headless (Mesa's surfaceless EGL) and writes it as PNG;
// the same inputs always give the same bytes.
bool renderTestSceneToPng(const std::filesystem::path& path, std::int32_t width = 320, std::int32_t height = 240,
                          std::string* error = nullptr);

} // namespace kv::scene
