#include "engine/core/KvActDirDisplay.h"

#include <charconv>

#include "engine/core/KvResName.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"

namespace kv::engine {

KvActDirDisplay::KvActDirDisplay(std::shared_ptr<const KvActionTable> actionConfig, std::string resDir,
                                 KvTextureManager* textureManager)
    : KvActDirDisplay(std::move(actionConfig), std::move(resDir), textureManager, nullptr)
{
}

KvActDirDisplay::KvActDirDisplay(std::shared_ptr<const KvActionTable> actionConfig, std::string resDir,
                                 KvTextureManager* textureManager, std::shared_ptr<scene::Texture> holder)
    : KvActionDisplay(std::move(actionConfig), std::move(holder))
    , m_resDir(std::move(resDir))
    , m_textureManager(textureManager ? textureManager : &KvTextureManager::instance())
{
}

void KvActDirDisplay::setDir(std::int32_t dir)
{
    if (dir == m_dir)
        return;
    m_dir = dir;
    m_isMirror = dir > 5;
    setScaleX(m_nativeScaleX);
    m_usefulDir = m_isMirror ? 10 - dir : dir;
    if (!m_currentAction.empty())
        showAction(m_currentAction, m_currentActionRes);
}

void KvActDirDisplay::setScaleX(double value)
{
    m_nativeScaleX = value;
    KvActionDisplay::setScaleX(m_isMirror ? -value : value);
}

std::shared_ptr<KvTexture> KvActDirDisplay::getActionTexture(std::string_view act, std::string_view actRes)
{
    if (!m_textureManager)
        return nullptr;
    m_resName.clear();
    if (!actRes.empty()) {
        m_resName += actRes;
    } else {
        m_resName += m_resDir;
        m_resName += act;
    }
    char digits[16];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, m_usefulDir);
    m_resName += '_';
    m_resName.append(digits, end);
    m_resName += ".atf";
    // Every action change asks for a name: the check allocates nothing, only a refused name its log line.
    if (!KvResName::isSafe(m_resName)) {
        KvResName::checked(m_resName, "an action texture");
        return nullptr;
    }
    if (std::shared_ptr<KvTexture> kept = keptKvTexture(m_resName))
        return kept;
    return m_textureManager->createKvTexture(m_resName, false, false);
}

void KvActDirDisplay::showAction(std::string_view act, std::string_view actRes)
{
    KvActionDisplay::showAction(act, actRes);
    // A role plays the same few actions over and over: each stays bound instead of its use falling to 0 and
    // its handle and listeners being made again at the next showing.
    if (!isDisposed())
        keepKvTexture(kvTexture(), kKeptActionTextures);
}

void KvActDirDisplay::dispose()
{
    if (isDisposed())
        return;
    KvActionDisplay::dispose();
    if (isDisposed())
        m_textureManager = nullptr;
}

} // namespace kv::engine
