#pragma once

#include <memory>

#include "ui/list/KvListBarBase.h"

namespace kv::scene {
class Image;
class Texture;
} // namespace kv::scene

namespace kv::ui {

// The ready-made row: a normal, a selected and a pressed image. The selected texture fixes the row's box (its
// top-left corner at the row's origin); the other two are centred on it. Missing textures are the window
// system's transparent 1 x 1 texture, so a row without art still takes taps.
class KvListBar : public KvListBarBase {
public:
    explicit KvListBar(std::shared_ptr<scene::Texture> normalTexture = nullptr,
                       std::shared_ptr<scene::Texture> selectedTexture = nullptr,
                       std::shared_ptr<scene::Texture> downTexture = nullptr);

    void setIsSelected(bool value) override;
    void setIsTouchDown(bool value) override;
    void destroy() override;

    const std::shared_ptr<scene::Image>& normalImage() const { return m_normalImage; }
    const std::shared_ptr<scene::Image>& selectedImage() const { return m_selectedImage; }
    const std::shared_ptr<scene::Image>& downImage() const { return m_downImage; }

private:
    std::shared_ptr<scene::Image> m_normalImage;
    std::shared_ptr<scene::Image> m_selectedImage;
    std::shared_ptr<scene::Image> m_downImage;
};

} // namespace kv::ui
