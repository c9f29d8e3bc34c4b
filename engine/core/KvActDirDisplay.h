#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/KvActionDisplay.h"

namespace kv::engine {

class KvTextureManager;

// An action display facing one of eight directions, numbered clockwise from up (3, right, is the default).
// Directions 6, 7 and 8 show the textures of 4, 3 and 2 mirrored. The texture of action `act` facing d is the
// resource base + "_" + d + ".atf" (atlas: the same + ".xml"), base being the action's "res" or else the
// resource directory + act. Turning keeps the action's time and frame.
class KvActDirDisplay : public KvActionDisplay {
public:
    static constexpr std::int32_t DIR_UP = 1;
    static constexpr std::int32_t DIR_UP_RIGHT = 2;
    static constexpr std::int32_t DIR_RIGHT = 3;
    static constexpr std::int32_t DIR_DOWN_RIGHT = 4;
    static constexpr std::int32_t DIR_DOWN = 5;
    static constexpr std::int32_t DIR_DOWN_LEFT = 6;
    static constexpr std::int32_t DIR_LEFT = 7;
    static constexpr std::int32_t DIR_UP_LEFT = 8;

    // A null manager means the shared one.
    KvActDirDisplay(std::shared_ptr<const KvActionTable> actionConfig, std::string resDir,
                    KvTextureManager* textureManager = nullptr);

    std::int32_t currentDir() const { return m_dir; }
    bool isMirror() const { return m_isMirror; }
    std::int32_t usefulDir() const { return m_usefulDir; }
    const std::string& resDir() const { return m_resDir; }
    virtual void setDir(std::int32_t dir);

    // The value is the unmirrored scale; the display's scale is its negation while mirrored.
    void setScaleX(double value) override;
    // No use is counted and loading waits until the display binds it. Null for a refused name.
    std::shared_ptr<KvTexture> getActionTexture(std::string_view act, std::string_view actRes = {}) override;
    // The shown texture stays kept (see keepKvTexture), the last kKeptActionTextures of them.
    void showAction(std::string_view act, std::string_view actRes = {}) override;

    static constexpr std::size_t kKeptActionTextures = 16;

    void dispose() override;

protected:
    KvActDirDisplay(std::shared_ptr<const KvActionTable> actionConfig, std::string resDir,
                    KvTextureManager* textureManager, std::shared_ptr<scene::Texture> holder);

private:
    std::int32_t m_dir = DIR_RIGHT;
    bool m_isMirror = false;
    std::int32_t m_usefulDir = DIR_RIGHT;
    std::string m_resDir;
    KvTextureManager* m_textureManager = nullptr;
    double m_nativeScaleX = 1;
    // Scratch for the resource name, so turning and restarting do not allocate once it has grown.
    std::string m_resName;
};

} // namespace kv::engine
