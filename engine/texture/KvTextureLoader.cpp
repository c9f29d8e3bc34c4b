#include "engine/texture/KvTextureLoader.h"

#include <algorithm>
#include <exception>

#include "base/Errors.h"
#include "base/res/LoadingEvent.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceBagLoader.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/IKvWindowSystem.h"
#include "engine/basic/KvEng.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/image/BitmapData.h"
#include "platform/image/Image.h"
#include "scene/core/RenderHost.h"
#include "scene/textures/AtfData.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/Texture.h"
#include "scene/textures/TextureAtlas.h"
#include "scene_events/Event.h"

namespace kv::engine {

namespace {

// The clock of the loaders' work; none without a resource manager on a loop.
platform::EventLoop* workLoop()
{
    base::ResourceManager* manager = base::ResourceManager::instance();
    return manager && manager->context() ? manager->context()->loop() : nullptr;
}

} // namespace

bool KvTextureLoader::isFailedRecently(std::string_view res)
{
    KvEng* engine = KvEng::current();
    if (!engine)
        return false;
    const auto it = engine->textureFailures().find(std::string(res));
    if (it == engine->textureFailures().end())
        return false;
    // Without a clock a failed name stays failed for the run.
    const platform::EventLoop* loop = workLoop();
    return !loop || loop->now() < it->second.retryAt;
}

void KvTextureLoader::clearFailures()
{
    if (KvEng* engine = KvEng::current())
        engine->textureFailures().clear();
}

bool KvTextureLoader::rememberFailure()
{
    const platform::EventLoop* loop = workLoop();
    const std::int64_t now = loop ? loop->now() : 0;
    const auto [it, first] = KvEng::instance().textureFailures().try_emplace(m_res);
    KvEng::TextureFailure& failure = it->second;
    failure.wait = first ? FAILED_RETRY_MS : std::min(failure.wait * 2, FAILED_RETRY_MAX_MS);
    failure.retryAt = now + failure.wait;
    return first;
}

void KvTextureLoader::forgetFailure()
{
    if (KvEng* engine = KvEng::current())
        engine->textureFailures().erase(m_res);
}

KvTextureLoader::KvTextureLoader(std::string res)
    : m_res(std::move(res))
{
    if (m_res.empty())
        throw base::Error("Res Null!!!");
}

KvTextureLoader::~KvTextureLoader() { dispose(); }

bool KvTextureLoader::isATFTexture() const
{
    return m_res.size() >= 4 && m_res.compare(m_res.size() - 4, 4, ".atf") == 0;
}

bool KvTextureLoader::borrowFromWindowSystem()
{
    IKvWindowSystem* windows = KvEng::windowSystem();
    if (!windows)
        return false;
    IKvWindowSystem::LentAtlas lent = windows->lendAtlas(m_res);
    if (!lent.texture || !lent.atlas || !lent.use)
        return false;
    m_texture = std::move(lent.texture);
    m_lentAtlas = std::move(lent.atlas);
    m_lentUse = std::move(lent.use);
    m_isLoading = false;
    m_textureLoaded = true;
    forgetFailure();
    return true;
}

void KvTextureLoader::dispatchComplete()
{
    // A listener that fails is logged; the loader goes on.
    try {
        dispatchEventWith(scene::Event::COMPLETE);
    } catch (const std::exception& e) {
        platform::logError("[KvTexture] A listener of " + m_res + " failed: " + e.what());
    }
}

void KvTextureLoader::loadTexture(bool atHand)
{
    // A lent texture is kept loaded (and restored) by the window system.
    if (m_isLoading || m_lentUse)
        return;
    if (!m_lostContextLoad && !m_texture && borrowFromWindowSystem()) {
        std::shared_ptr<KvTextureLoader> self = weak_from_this().lock();
        dispatchComplete();
        return;
    }
    if (!m_lostContextLoad && isFailedRecently(m_res)) {
        // Known to fail: complete without a texture, as the failed load did, and leave the files alone.
        const bool wasLoaded = m_textureLoaded;
        m_textureLoaded = true;
        if (!wasLoaded) {
            std::shared_ptr<KvTextureLoader> self = weak_from_this().lock();
            dispatchComplete();
        }
        return;
    }
    if (atHand && !m_lostContextLoad && !m_texture && loadAtHand()) {
        std::shared_ptr<KvTextureLoader> self = weak_from_this().lock();
        dispatchComplete();
        return;
    }
    base::ResourceManager* manager = base::ResourceManager::instance();
    if (!manager) {
        platform::logError("[KvTexture] No resource manager to load " + m_res);
        if (m_lostContextLoad)
            endRestore("failed: no resource manager");
        return;
    }
    try {
        m_resBag = manager->getBag(std::string(BAG_PREFIX) + m_res, true);
        m_resBag->importResourceByUrd(m_res);
        m_resBag->importResourceByUrd(m_res + std::string(XML_SUFFIX));
        m_resBag->loader()->addEventListener(base::LoadingEvent::COMPLETE, this, &KvTextureLoader::onLoaded);
        m_isLoading = true;
        m_textureLoaded = false;
        // Below 1 counts as 1: the two files load one after the other.
        m_resBag->load(0);
    } catch (const std::exception& e) {
        platform::logError("[KvTexture] Loading " + m_res + " could not start: " + e.what());
        m_isLoading = false;
        releaseBag();
        if (m_lostContextLoad)
            endRestore("failed");
    }
}

void KvTextureLoader::onLoaded(scene::Event& /*event*/)
{
    // A listener of "complete" may release the last handle, and with it this loader: stay alive until done.
    std::shared_ptr<KvTextureLoader> self = weak_from_this().lock();
    std::weak_ptr<int> alive = m_alive;
    const bool restoring = m_lostContextLoad;
    try {
        base::ResourceManager* manager = base::ResourceManager::instance();
        const base::ResourceContent content = manager ? manager->contentOf(m_res) : base::ResourceContent{};
        bool noData = true;
        if (!restoring && !m_texture && borrowFromWindowSystem()) {
            noData = false;
        } else if (auto bytes = std::get_if<std::shared_ptr<base::Bytes>>(&content); bytes && *bytes) {
            createATFData(*bytes);
            noData = false;
        } else if (auto image = std::get_if<std::shared_ptr<platform::Image>>(&content); image && *image) {
            createBitmapData(*image);
            noData = false;
        } else if (!std::holds_alternative<std::monostate>(content)) {
            throw base::Error(std::string(DATA_ERROR) + m_res);
        }
        if (m_lentUse) {
            // The window system made it from the bag's file and dropped the bytes itself.
        } else if (!noData) {
            forgetFailure();
            // Uploaded: bags that hold the file for longer keep none of its bytes; a restore reads it again.
            manager->dropContent(m_res);
        } else if (restoring || rememberFailure())
            platform::logWarning("[KvTexture] No texture data for " + m_res);
        const std::string xmlId = m_res + std::string(XML_SUFFIX);
        if (manager && !m_lentUse && !m_frameXML && manager->isResourceLoaded(xmlId))
            m_frameXML = manager->getText(xmlId);
        if (m_texture && !m_lentUse) {
            if (scene::ConcreteTexture* root = m_texture->root())
                root->setOnRestore([this] { onTextureRestore(); });
        }
        m_isLoading = false;
        m_textureLoaded = true;
        if (restoring) {
            if (noData)
                endRestore("failed: the file could not be read again");
            else if (!m_uploadTimer || !m_uploadTimer->running())
                endRestore("done"); // a bitmap refill (or a compressed one without an event loop) is finished
        }
    } catch (const std::exception& e) {
        if (restoring || rememberFailure())
            platform::logError("[KvTexture] Loading " + m_res + " failed: " + e.what());
        // Complete without a new texture so handles are not left waiting; a later loadTexture tries again.
        m_isLoading = false;
        m_textureLoaded = true;
        if (restoring)
            endRestore("failed");
    }
    if (!restoring)
        dispatchComplete();
    // A listener of "complete" may have let the last handle go and disposed this loader.
    if (alive.expired())
        return;
    if (m_textureBitmapData) {
        m_textureBitmapData->dispose();
        m_textureBitmapData.reset();
    }
    releaseBag();
}

bool KvTextureLoader::loadAtHand()
{
    base::ResourceManager* manager = base::ResourceManager::instance();
    if (!manager)
        return false;
    const std::string xmlId = m_res + std::string(XML_SUFFIX);
    std::optional<std::string> xml;
    try {
        // Known as the bag would know them, so that their local copies can be found.
        if (!manager->addResourceByUrd(m_res) || !manager->addResourceByUrd(xmlId))
            return false;
        const base::ResourceContent content = manager->contentAtHand(m_res);
        const auto* bytes = std::get_if<std::shared_ptr<base::Bytes>>(&content);
        const auto* image = std::get_if<std::shared_ptr<platform::Image>>(&content);
        if ((!bytes || !*bytes) && (!image || !*image))
            return false;
        // A sheet without its frames would show whole pictures: both files, or a bag load. A description known
        // not to exist is not waited for.
        const base::ResourceContent frames = manager->contentAtHand(xmlId);
        if (const std::string* text = std::get_if<std::string>(&frames))
            xml = *text;
        else if (!manager->failedForSession(xmlId))
            return false;
        if (bytes && *bytes)
            createATFData(*bytes);
        else
            createBitmapData(*image);
    } catch (const std::exception&) {
        // The bag load that follows meets the same data and reports it once.
        if (m_texture) {
            m_texture->dispose();
            m_texture.reset();
        }
        if (m_textureBitmapData) {
            m_textureBitmapData->dispose();
            m_textureBitmapData.reset();
        }
        return false;
    }
    forgetFailure();
    manager->dropContent(m_res);
    m_frameXML = std::move(xml);
    if (m_texture)
        if (scene::ConcreteTexture* root = m_texture->root())
            root->setOnRestore([this] { onTextureRestore(); });
    if (m_textureBitmapData) {
        m_textureBitmapData->dispose();
        m_textureBitmapData.reset();
    }
    m_isLoading = false;
    m_textureLoaded = true;
    return true;
}

void KvTextureLoader::createATFData(const std::shared_ptr<base::Bytes>& buffer)
{
    scene::ByteArrayPtr data = buffer;
    // Checked here so that bad data fails this load instead of a later asynchronous upload.
    if (!scene::AtfData::isAtfData(*data))
        throw base::ArgumentError("Invalid ATF data");
    if (!m_texture) {
        m_texture = scene::Texture::fromAtfData(data, 1, false, {}, false);
        return;
    }
    scene::ConcreteTexture* root = m_texture->root();
    if (!root)
        throw base::Error(std::string(DATA_ERROR) + m_res);
    if (m_lostContextLoad) {
        scene::RenderHost* host = scene::RenderHost::current();
        if (host && host->eventLoop()) {
            // The bound runs on the loop of the loader's own work (the same loop in the program).
            base::ResourceManager* manager = base::ResourceManager::instance();
            platform::EventLoop* loop = manager && manager->context() && manager->context()->loop()
                                            ? manager->context()->loop()
                                            : host->eventLoop();
            m_uploadTimer = std::make_unique<platform::Timer>(*loop);
            m_uploadTimer->startOnce(RESTORE_UPLOAD_TIMEOUT_MS, [this] { endRestore("timed out"); });
        }
    }
    // Into the existing GPU texture: the restore made a fresh one of the right size, a reload reuses it.
    root->uploadAtfData(data, 0, true, [this, alive = std::weak_ptr<int>(m_alive)](scene::ConcreteTexture&) {
        if (!alive.expired())
            onTextureReupload();
    });
}

void KvTextureLoader::createBitmapData(const std::shared_ptr<platform::Image>& image)
{
    m_textureBitmapData = platform::BitmapData::fromImage(*image);
    if (!m_texture) {
        m_texture = scene::Texture::fromBitmapData(m_textureBitmapData, false, false, 1, "bgra", false);
        return;
    }
    scene::ConcreteTexture* root = m_texture->root();
    if (!root)
        throw base::Error(std::string(DATA_ERROR) + m_res);
    // Into the existing GPU texture, padded as the root was made (power of two or exact size), so neither a
    // second texture nor a size mismatch comes of a reload or a restore.
    root->uploadBitmapData(*m_textureBitmapData);
}

void KvTextureLoader::onTextureRestore()
{
    if (!m_textureLoaded)
        return;
    m_lostContextLoad = true;
    KvTextureManager::recordUploadingTexture(this, true);
    loadTexture();
}

void KvTextureLoader::onTextureReupload()
{
    if (m_lostContextLoad)
        endRestore("done");
    m_lostContextLoad = false;
}

void KvTextureLoader::endRestore(std::string_view outcome)
{
    if (m_uploadTimer)
        m_uploadTimer->stop();
    if (!m_lostContextLoad)
        return;
    m_lostContextLoad = false;
    KvTextureManager::recordUploadingTexture(this, false);
    platform::logInfo("[KvTexture] Restore of " + m_res + " " + std::string(outcome) + "; " +
                      std::to_string(KvTextureManager::reuploadTextureCount()) + " left");
}

void KvTextureLoader::releaseBag()
{
    if (!m_resBag)
        return;
    std::shared_ptr<base::ResourceBag> bag = std::move(m_resBag);
    m_resBag.reset();
    try {
        if (base::ResourceBagLoader* loader = bag->loader())
            loader->removeEventListener(base::LoadingEvent::COMPLETE, this, &KvTextureLoader::onLoaded);
        bag->dispose();
    } catch (const std::exception& e) {
        platform::logError("[KvTexture] Releasing the bag of " + m_res + " failed: " + e.what());
    }
}

void KvTextureLoader::dispose()
{
    m_alive = std::make_shared<int>(0);
    if (m_lostContextLoad)
        endRestore("abandoned: the texture was released");
    m_uploadTimer.reset();
    try {
        if (m_textureBitmapData) {
            m_textureBitmapData->dispose();
            m_textureBitmapData.reset();
        }
        if (m_lentUse) {
            // Given back: the window system keeps its atlas and frees the copy when its last use goes.
            m_texture.reset();
            m_lentAtlas.reset();
            m_lentUse.reset();
        } else if (m_texture) {
            if (scene::ConcreteTexture* root = m_texture->root())
                root->setOnRestore(nullptr);
            m_texture->dispose();
            m_texture.reset();
        }
    } catch (const std::exception& e) {
        platform::logError("[KvTexture] Disposing " + m_res + " failed: " + e.what());
    }
    releaseBag();
    m_isLoading = false;
}

} // namespace kv::engine
