#pragma once

// The scene both scene-rendering benchmarks draw: `count` moving images of one atlas in 10 nested sprites.

#include <cmath>
#include <memory>
#include <vector>

#include "scene/core/RenderSupport.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/SubTexture.h"

namespace kv::bench {

class MovingImages {
public:
    MovingImages(int count, int width, int height)
        : m_stage(std::make_shared<scene::Stage>(width, height, 0x102030))
        , m_width(width)
        , m_height(height)
    {
        std::vector<std::uint8_t> pixels(64 * 64 * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint8_t>(i * 37);
        auto atlas = scene::ConcreteTexture::fromPixels(64, 64, pixels);
        std::vector<std::shared_ptr<scene::Texture>> frames;
        for (int i = 0; i < 16; ++i) {
            const scene::Rectangle region{static_cast<double>(i % 4) * 16, static_cast<double>(i / 4) * 16, 16, 16};
            frames.push_back(scene::Texture::fromTexture(atlas, &region));
        }
        for (int s = 0; s < 10; ++s) {
            auto outer = std::make_shared<scene::Sprite>();
            auto inner = std::make_shared<scene::Sprite>();
            inner->setScaleX(0.5 + s * 0.05);
            inner->setScaleY(0.5 + s * 0.05);
            outer->addChild(inner);
            m_stage->addChild(outer);
            m_sprites.push_back(outer);
            for (int i = s; i < count; i += 10) {
                auto image = std::make_shared<scene::Image>(frames[static_cast<std::size_t>(i % 16)]);
                image->setPivotX(8);
                image->setPivotY(8);
                inner->addChild(image);
                m_images.push_back(image);
            }
        }
    }

    // Moves every image and draws one frame as the root instance does.
    void frame(scene::RenderSupport& support)
    {
        ++m_frame;
        const double t = m_frame * 0.016;
        for (std::size_t i = 0; i < m_sprites.size(); ++i)
            m_sprites[i]->setRotation(0.01 * m_frame + static_cast<double>(i));
        // Every image moves and turns each frame; positions wrap around the stage.
        const int width = static_cast<int>(m_width);
        const int height = static_cast<int>(m_height);
        for (std::size_t i = 0; i < m_images.size(); ++i) {
            scene::Image& image = *m_images[i];
            const int k = static_cast<int>(i);
            image.setX((k * 7 + m_frame) % width);
            image.setY((k * 13 + m_frame / 2) % height);
            image.setRotation(std::remainder(t + k * 0.1, 2 * 3.141592653589793));
        }
        support.nextFrame();
        support.setRenderTarget(nullptr);
        support.setOrthographicProjection(0, 0, m_width, m_height);
        support.clear(m_stage->color(), 1.0);
        m_stage->render(support, 1.0);
        support.finishQuadBatch();
    }

    std::size_t imageCount() const { return m_images.size(); }

private:
    std::shared_ptr<scene::Stage> m_stage;
    std::vector<std::shared_ptr<scene::Sprite>> m_sprites;
    std::vector<std::shared_ptr<scene::Image>> m_images;
    double m_width;
    double m_height;
    int m_frame = 0;
};

} // namespace kv::bench
