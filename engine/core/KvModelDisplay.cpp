/*
 * Builds a directional action display from a model record and falls back to an empty record when
 * the id is unknown. The public constructor looks the record up once and delegates, so the base
 * class and the members work from the same one. The record is held until dispose, after which the
 * accessors answer without it.
 */
#include "engine/core/KvModelDisplay.h"

#include "base/Debugger.h"

namespace kv::engine {

namespace {

std::shared_ptr<const KvModelRecord> lookUp(std::string_view modelId)
{
    std::shared_ptr<const KvModelRecord> record = KvModelConfig::getModelConfig(modelId);
    if (record)
        return record;
    base::Debugger::log("模型[" + std::string(modelId) + "]无效！");
    auto empty = std::make_shared<KvModelRecord>();
    empty->action = KvActionTable::fromJsonText("{}");
    return empty;
}

} // namespace

KvModelDisplay::KvModelDisplay(std::string_view modelId, KvTextureManager* textureManager,
                               std::shared_ptr<scene::Texture> modelHolder)
    : KvModelDisplay(modelId, lookUp(modelId), textureManager, std::move(modelHolder))
{
}

KvModelDisplay::KvModelDisplay(std::string_view modelId, std::shared_ptr<const KvModelRecord> record,
                               KvTextureManager* textureManager, std::shared_ptr<scene::Texture> modelHolder)
    : KvActDirDisplay(record->action, record->modelResDir, textureManager, modelHolder)
    , m_modelId(modelId)
    , m_modelConfig(std::move(record))
    , m_modelHolderTexture(std::move(modelHolder))
{
    m_depth = m_modelConfig->depth;
    setModelRootX(m_modelConfig->rootPX);
    setModelRootY(m_modelConfig->rootPY);
}

const std::optional<std::string>& KvModelDisplay::modelKind() const
{
    static const std::optional<std::string> none;
    return m_modelConfig ? m_modelConfig->modelKind : none;
}

std::shared_ptr<scene::Texture> KvModelDisplay::holderTexture() const
{
    return m_modelHolderTexture ? m_modelHolderTexture : KvActDirDisplay::holderTexture();
}

void KvModelDisplay::dispose()
{
    if (isDisposed())
        return;
    KvActDirDisplay::dispose();
    // The record goes only once the base reports itself disposed.
    if (isDisposed())
        m_modelConfig.reset();
}

} // namespace kv::engine
