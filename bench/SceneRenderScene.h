#pragma once

// The scene both scene-rendering benchmarks draw: `count` moving images of one atlas in 10 nested sprites, and
// the yardstick it is measured against: a vertex loop written by hand for exactly this scene.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gpu/GpuContext.h"

#include "scene/core/RenderSupport.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/SubTexture.h"
#include "scene/utils/VertexData.h"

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
        move();
        support.nextFrame();
        support.setRenderTarget(nullptr);
        support.setOrthographicProjection(0, 0, m_width, m_height);
        support.clear(m_stage->color(), 1.0);
        m_stage->render(support, 1.0);
        support.finishQuadBatch();
    }

    // Every sprite turns, every image moves and turns; positions wrap around the stage.
    void move()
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
    }

    std::size_t imageCount() const { return m_images.size(); }
    const std::vector<std::shared_ptr<scene::Sprite>>& sprites() const { return m_sprites; }
    double width() const { return m_width; }
    double height() const { return m_height; }

private:
    std::shared_ptr<scene::Stage> m_stage;
    std::vector<std::shared_ptr<scene::Sprite>> m_sprites;
    std::vector<std::shared_ptr<scene::Image>> m_images;
    double m_width;
    double m_height;
    int m_frame = 0;
};

// The yardstick: the same sprites and images drawn by a loop written for this scene alone, as a game without a
// scene graph would draw them. Each frame it moves the scene exactly as MovingImages does, reads every sprite's
// and image's placement, computes their matrices (sine and cosine of each rotation), writes the four vertices
// of each image straight into one array of GPU floats (x, y, r, g, b, a, u, v), uploads the used part and
// draws once. It knows what the scene graph must find out: one texture, no tint, no blend changes, no clipping.
class HandBuiltLoop {
public:
    HandBuiltLoop(MovingImages& scene, platform::GpuContext& context)
        : m_scene(scene)
        , m_context(context)
    {
        std::int32_t quads = 0;
        scene::VertexData probe(4, true);
        for (const auto& outer : scene.sprites()) {
            auto& inner = static_cast<scene::Sprite&>(*outer->getChildAt(0));
            for (std::int32_t i = 0; i < inner.numChildren(); ++i) {
                auto& image = static_cast<scene::Image&>(*inner.getChildAt(i));
                image.copyVertexDataTo(probe);
                Quad quad;
                quad.image = &image;
                scene::Point p;
                probe.getPosition(3, p);
                quad.width = p.x;
                quad.height = p.y;
                probe.getTexCoords(0, p);
                quad.u0 = static_cast<float>(p.x);
                quad.v0 = static_cast<float>(p.y);
                probe.getTexCoords(3, p);
                quad.u1 = static_cast<float>(p.x);
                quad.v1 = static_cast<float>(p.y);
                m_quads.push_back(quad);
                ++quads;
            }
        }
        m_vertices.resize(static_cast<std::size_t>(quads) * 32);
        std::vector<std::uint16_t> indices(static_cast<std::size_t>(quads) * 6);
        for (std::int32_t q = 0; q < quads; ++q) {
            const auto base = static_cast<std::uint16_t>(q * 4);
            const std::uint16_t quad[6] = {base,
                                           static_cast<std::uint16_t>(base + 1),
                                           static_cast<std::uint16_t>(base + 2),
                                           static_cast<std::uint16_t>(base + 1),
                                           static_cast<std::uint16_t>(base + 3),
                                           static_cast<std::uint16_t>(base + 2)};
            std::copy(quad, quad + 6, indices.begin() + q * 6);
        }
        m_vertexBuffer = context.createVertexBuffer(quads * 4, 8);
        m_indexBuffer = context.createIndexBuffer(quads * 6);
        context.uploadIndexBuffer(m_indexBuffer, indices, 0, quads * 6);
    }

    void frame()
    {
        m_scene.move();
        float* out = m_vertices.data();
        std::size_t q = 0;
        for (const auto& outer : m_scene.sprites()) {
            const auto& inner = *outer->getChildAt(0);
            scene::Matrix world = placement(inner);
            world.concat(placement(*outer));
            for (std::int32_t i = 0; i < static_cast<const scene::Sprite&>(inner).numChildren(); ++i, ++q) {
                const Quad& quad = m_quads[q];
                scene::Matrix m = placement(*quad.image);
                m.concat(world);
                const double corners[4][2] = {{0, 0}, {quad.width, 0}, {0, quad.height}, {quad.width, quad.height}};
                const float uv[4][2] = {{quad.u0, quad.v0}, {quad.u1, quad.v0}, {quad.u0, quad.v1}, {quad.u1, quad.v1}};
                for (int v = 0; v < 4; ++v, out += 8) {
                    const double x = corners[v][0];
                    const double y = corners[v][1];
                    out[0] = static_cast<float>(m.a * x + m.c * y + m.tx);
                    out[1] = static_cast<float>(m.b * x + m.d * y + m.ty);
                    out[2] = out[3] = out[4] = out[5] = 1.0f;
                    out[6] = uv[v][0];
                    out[7] = uv[v][1];
                }
            }
        }
        const auto vertices = static_cast<std::int32_t>(q * 4);
        m_context.uploadVertexBuffer(m_vertexBuffer, std::span<const float>(m_vertices.data(), q * 32), 0, vertices);
        m_context.drawTriangles(m_indexBuffer, 0, static_cast<std::int32_t>(q * 2));
    }

private:
    struct Quad {
        const scene::DisplayObject* image = nullptr;
        double width = 0;
        double height = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };

    // The matrix into the parent's space from position, pivot, scale and rotation (the scene has no skew).
    static scene::Matrix placement(const scene::DisplayObject& object)
    {
        const double cs = std::cos(object.rotation());
        const double sn = std::sin(object.rotation());
        const double a = object.scaleX() * cs;
        const double b = object.scaleX() * sn;
        const double c = -object.scaleY() * sn;
        const double d = object.scaleY() * cs;
        return {a,
                b,
                c,
                d,
                object.x() - object.pivotX() * a - object.pivotY() * c,
                object.y() - object.pivotX() * b - object.pivotY() * d};
    }

    MovingImages& m_scene;
    platform::GpuContext& m_context;
    std::vector<Quad> m_quads;
    std::vector<float> m_vertices;
    platform::VertexBufferHandle m_vertexBuffer;
    platform::IndexBufferHandle m_indexBuffer;
};

} // namespace kv::bench
