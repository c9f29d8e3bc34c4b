#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/KvActDirDisplay.h"
#include "engine/core/KvModelConfig.h"

namespace kv::engine {

// A directional action display built from one model of the model configuration: its actions, resource
// directory, root point (the pivot) and base depth. An unknown id logs "模型[id]无效！" and gives a model with
// no actions that shows its holder. Made without an action; its owner starts one or sets a default.
class KvModelDisplay : public KvActDirDisplay {
public:
    explicit KvModelDisplay(std::string_view modelId, KvTextureManager* textureManager = nullptr,
                            std::shared_ptr<scene::Texture> modelHolder = nullptr);

    const std::string& modelId() const { return m_modelId; }
    // Null when the record has none.
    const std::optional<std::string>& modelKind() const;
    bool notSyncToBody() const { return m_modelConfig && m_modelConfig->notSyncToBody; }
    const std::shared_ptr<const KvModelRecord>& modelConfig() const { return m_modelConfig; }
    std::shared_ptr<scene::Texture> holderTexture() const override;

    void dispose() override;

private:
    KvModelDisplay(std::string_view modelId, std::shared_ptr<const KvModelRecord> record,
                   KvTextureManager* textureManager, std::shared_ptr<scene::Texture> modelHolder);

    std::string m_modelId;
    std::shared_ptr<const KvModelRecord> m_modelConfig;
    std::shared_ptr<scene::Texture> m_modelHolderTexture;
};

} // namespace kv::engine
