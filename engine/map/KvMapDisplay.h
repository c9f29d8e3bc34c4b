#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/KvDisplay.h"
#include "engine/texture/KvTextureFrameUrd.h"

namespace kv::engine {

class KvTextureManager;

// A still image of a map, shown from a frame reference ("res#frame"): the map's background and the frameUrd
// entries of its layers. It always shows at the natural size of its frame, whatever size the previous one had.
class KvMapDisplay : public KvDisplay {
public:
    // Without a manager the shared one loads the texture.
    explicit KvMapDisplay(std::string_view frameUrd, KvTextureManager* tManager = nullptr);

    // An empty reference keeps what is shown.
    void setDisplayByFrameUrd(std::string_view frameUrd, KvTextureManager* tManager = nullptr);
    // Re-fits the quad when the texture differs from the one shown.
    void setTexture(std::shared_ptr<scene::Texture> value) override;

    const KvTextureFrameUrd& frameUrdObj() const { return m_frameUrdObj; }
    const std::optional<std::string>& res() const { return m_frameUrdObj.res(); }
    const std::optional<std::string>& frameName() const { return m_frameUrdObj.frameName(); }

private:
    KvTextureFrameUrd m_frameUrdObj{std::nullopt};
};

} // namespace kv::engine
