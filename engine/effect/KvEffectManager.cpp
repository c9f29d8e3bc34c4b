/*
 * Turns effect codes into effects that are placed on a character or map and played. The
 * configuration tables, the kept effects and the number effect classes live in the current
 * engine's store, so registration needs an engine, while lookups without one find nothing. A
 * request takes a kept effect that fits the texture manager or builds a new one; showEffectOn then
 * places it and starts it. When its passes are used up, takeBack may put it in its entry's list
 * for the next request. The tables have to be registered before effects are asked for.
 */
#include "engine/effect/KvEffectManager.h"

#include <algorithm>
#include <typeinfo>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/RecordDocument.h"
#include "engine/basic/KvEng.h"
#include "engine/core/KvComplex.h"
#include "engine/core/KvResName.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectImageBase.h"
#include "engine/effect/numberEffect/KvNumberEffect.h"
#include "engine/effect/particleEffect/KvParticleEffect.h"
#include "engine/map/KvMap.h"
#include "engine/map/KvMapLayer.h"
#include "engine/map/KvMapObject.h"
#include "engine/map/KvSkillServices.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureFrameUrd.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/Log.h"

namespace kv::engine {

namespace {

// The fallback for damage and health numbers when the store holds no class for them.
KvEffectManager::NumberEffectClass damageClass()
{
    return
        [](std::int32_t n) -> std::shared_ptr<KvNumberEffect> { return KvNumberEffect::make<KvDamageNumberEffect>(n); };
}

KvEffectManager::NumberEffectClass csDamageClass()
{
    return [](std::int32_t n) -> std::shared_ptr<KvNumberEffect> {
        return KvNumberEffect::make<KvCSDamageNumberEffect>(n);
    };
}

// The run's table, or null without an engine.
EffectStore::Registry* effectTable()
{
    KvEng* engine = KvEng::current();
    return engine ? &engine->effects().effects() : nullptr;
}

EffectStore::Registry* particleTable()
{
    KvEng* engine = KvEng::current();
    return engine ? &engine->effects().particles() : nullptr;
}

// Accepts the null table that effectTable and particleTable give without an engine, so callers
// have one null result to check for both cases.
EffectStore::Entry* find(EffectStore::Registry* table, std::string_view code)
{
    if (!table)
        return nullptr;
    auto it = table->find(code);
    return it == table->end() ? nullptr : &it->second;
}

// The containers an effect goes into on a character or a map; null when the target has none.
scene::DisplayObjectContainer* effectContainer(scene::DisplayObject* target, std::int32_t atDepth)
{
    // Depth 0 and below goes under the target, depth 1 and above over it. A null target fails both
    // casts and gives null.
    if (auto* complex = dynamic_cast<KvComplex*>(target))
        return atDepth <= 0 ? &complex->effectConDown() : &complex->effectConUp();
    if (auto* map = dynamic_cast<KvMap*>(target))
        return atDepth <= 0 ? map->effectConDown().get() : map->effectConUp().get();
    return nullptr;
}

// A kept effect's layer textures are handles of the manager it was built with; that manager destroys them
// when it goes (a battle's at the battle's end).
bool texturesLive(const KvEffect& effect)
{
    // A handle without a loader counts as destroyed by its manager. Layers without a texture have
    // nothing to lose and are passed over.
    for (const auto& layer : effect.effectImages()) {
        if (layer->kvTexture() && !layer->kvTexture()->loader())
            return false;
    }
    return true;
}

bool builtWith(const KvEffect& effect, const KvTextureManager* textures)
{
    for (const auto& layer : effect.effectImages()) {
        if (layer->kvTexture() && layer->kvTexture()->ownerTextureManager() != textures)
            return false;
    }
    return true;
}

// A kept effect nothing else holds is fit to be shown on `textures`: built with them, or with textures their
// manager destroyed meanwhile (a battle's, at its end), whose layers and tracks then take this manager's handles
// of the same textures.
bool takeUp(const std::shared_ptr<KvEffect>& kept, KvTextureManager* textures)
{
    // A count of one means that the recycled list is the sole owner. Anything higher means that
    // something, such as a juggler in the middle of its pass, still uses the effect.
    if (kept.use_count() != 1)
        return false;
    // With live textures the effect fits just the manager that made them; it is left untouched for
    // a later request on that manager.
    if (texturesLive(*kept))
        return builtWith(*kept, textures);
    // Each layer gets a new handle with the same id from the given manager, so this check changes
    // the effect: afterwards it belongs to `textures`.
    for (const auto& layer : kept->effectImages()) {
        if (const std::shared_ptr<KvTexture>& old = layer->kvTexture())
            layer->setKvTexture(textures->createKvTexture(old->id(), false, true));
    }
    return true;
}

} // namespace

// The slot is const because it holds just the choice of class; the assigned function goes into the
// running engine's store and is lost with it.
const NumberEffectClassSlot& NumberEffectClassSlot::operator=(EffectStore::NumberEffectClass cls) const
{
    KvEng::instance().effects().numberClass(m_which) = std::move(cls);
    return *this;
}

// A class set in the store wins, even when it is an empty function. Otherwise CsDamage has its own
// default and the other kinds share the damage one.
EffectStore::NumberEffectClass NumberEffectClassSlot::get() const
{
    if (KvEng* engine = KvEng::current()) {
        if (const std::optional<EffectStore::NumberEffectClass>& cls = engine->effects().numberClass(m_which))
            return *cls;
    }
    return m_which == EffectStore::Number::CsDamage ? csDamageClass() : damageClass();
}

std::shared_ptr<KvNumberEffect> NumberEffectClassSlot::operator()(std::int32_t number) const
{
    if (KvEng* engine = KvEng::current()) {
        // Same choice as get, without copying the function. An empty stored function yields null,
        // which showNumberEffectOn takes as nothing to show.
        if (const std::optional<EffectStore::NumberEffectClass>& cls = engine->effects().numberClass(m_which))
            return *cls ? (*cls)(number) : nullptr;
    }
    return m_which == EffectStore::Number::CsDamage ? KvNumberEffect::make<KvCSDamageNumberEffect>(number)
                                                    : KvNumberEffect::make<KvDamageNumberEffect>(number);
}

// Adds to the table instead of replacing it: codes absent from `config` keep their entries, and of
// two entries with the same code the later one wins. A bad entry is logged with its index and
// skipped, and the rest are still read.
void KvEffectManager::registerAll(const base::JsonValue& config, const char* key, Registry& into, const char* what)
{
    if (!config.IsArray()) {
        platform::logWarning(std::string("[KvEffectManager] the ") + what + " table is not an array");
        return;
    }
    std::size_t index = 0;
    for (const base::JsonValue& entry : config.GetArray()) {
        // An entry that is not an object has no members to look up, so it is treated like one
        // without a code.
        const base::JsonValue* code = entry.IsObject() ? base::JSONUtil::getValue(&entry, {key}) : nullptr;
        const std::string text = code ? base::JSONUtil::toText(*code) : std::string();
        if (!code || (!code->IsString() && !code->IsNumber()) || text.empty()) {
            platform::logWarning(std::string("[KvEffectManager] ") + what + " entry " + std::to_string(index) +
                                 " has no " + key + ", skipped");
            ++index;
            continue;
        }
        // Re-parsed, not CopyFrom: the table may keep its strings in its own parse buffer, which goes away with
        // it, and a plain copy would still point there.
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        entry.Accept(writer);
        // A small-chunk document: a plain one's first 64 KiB chunk, kept per entry of a table of tens, held
        // megabytes for a few hundred bytes each.
        std::shared_ptr<rapidjson::Document> copy = std::make_shared<base::RecordDocument>();
        copy->Parse(buffer.GetString(), buffer.GetSize());
        Entry& slot = into[text];
        // Effects built from the entry replaced are not handed out again.
        for (const auto& effect : slot.recycled)
            effect->dispose();
        slot.recycled.clear();
        // Effects still playing from the old document now carry a different builtFrom, so takeBack
        // refuses them and no outdated effect enters the list.
        slot.config = std::move(copy);
        ++index;
    }
}

void KvEffectManager::init(const base::JsonValue& config)
{
    registerAll(config, "effectCode", KvEng::instance().effects().effects(), "effect");
}

void KvEffectManager::initParticle(const base::JsonValue& config)
{
    registerAll(config, "code", KvEng::instance().effects().particles(), "particle");
}

// The bool is ignored. The pointer is borrowed from the table entry and must not be kept across a
// new registration of the same code.
const base::JsonValue* KvEffectManager::getEffectConfig(std::string_view code, bool)
{
    const Entry* entry = find(effectTable(), code);
    return entry ? entry->config.get() : nullptr;
}

const base::JsonValue* KvEffectManager::getParticleConfig(std::string_view code)
{
    const Entry* entry = find(particleTable(), code);
    return entry ? entry->config.get() : nullptr;
}

// The effect table is asked first, so a code present in both tables gives the effect and not the
// particle. Null means that neither table knows it.
std::shared_ptr<KvEffect> KvEffectManager::getEffectByCode(std::string_view code, std::int32_t dir,
                                                           KvTextureManager* textureManager)
{
    Entry* found = find(effectTable(), code);
    if (!found || !found->config)
        return getParticleEffect(code, dir, textureManager);
    Entry& entry = *found;
    // Settled before the search, so that kept effects are compared with the same manager a new one
    // would be built with.
    KvTextureManager* const textures = textureManager ? textureManager : &KvEffect::effectKvTextureManager();
    // The newest kept effect on the same textures that nothing else holds any more (a juggler's pass may still
    // hold one it let go), or one whose textures their manager destroyed meanwhile (a battle's, at its end).
    for (std::size_t i = entry.recycled.size(); i-- > 0;) {
        // The index runs downward: with three kept effects it tries 2, 1 and 0.
        if (!takeUp(entry.recycled[i], textures))
            continue;
        // Moved out before the erase, so the caller becomes the owner and the list no longer
        // offers this effect to another request.
        std::shared_ptr<KvEffect> effect = std::move(entry.recycled[i]);
        entry.recycled.erase(entry.recycled.begin() + static_cast<std::ptrdiff_t>(i));
        effect->restartForReuse(dir);
        return effect;
    }
    std::shared_ptr<KvEffect> effect = KvEffect::create(entry.config.get(), dir, textures);
    const KvEffect& made = *effect; // a plain reference: typeid reads the dynamic type and calls nothing
    // Restricted to the exact class, so a subclass coming from create is not marked for reuse. The
    // configuration's address is the mark that takeBack later compares.
    if (typeid(made) == typeid(KvEffect))
        effect->setRecyclable(entry.config.get());
    return effect;
}

// Returns false without changing the effect, which leaves its end to the caller. It is kept only
// if its code is still registered with the same configuration, it is not disposed, the list has
// room and the scene alone holds it.
bool KvEffectManager::takeBack(KvEffect& effect)
{
    Entry* entry = find(effectTable(), effect.effectCode());
    if (!entry || entry->config.get() != effect.builtFrom() || effect.isDisposed() ||
        entry->recycled.size() >= RECYCLE_LIMIT || !effect.heldOnlyByScene())
        return false;
    // The parent's list or the juggler may hold the last reference.
    std::shared_ptr<KvEffect> self = std::static_pointer_cast<KvEffect>(effect.shared_from_this());
    // Reserved once, so that keeping an effect allocates nothing.
    if (entry->recycled.capacity() < RECYCLE_LIMIT)
        entry->recycled.reserve(RECYCLE_LIMIT);
    // Detached before it is listed, so that the parent and juggler let go and takeUp can later
    // find the list as the only owner.
    effect.detachFromScene();
    entry->recycled.push_back(std::move(self));
    return true;
}

// Fills the list ahead of time, so that later requests need not build. With a count of 3 and one
// kept effect that fits, two more are made, as long as the list stays within RECYCLE_LIMIT.
void KvEffectManager::prepareEffects(std::string_view code, std::size_t count, KvTextureManager* textureManager)
{
    Entry* entry = find(effectTable(), code);
    if (!entry || !entry->config)
        return;
    KvTextureManager* const textures = textureManager ? textureManager : &KvEffect::effectKvTextureManager();
    std::size_t ready = 0;
    for (const std::shared_ptr<KvEffect>& kept : entry->recycled) {
        // Counting goes through takeUp, so effects with destroyed textures are moved to this
        // manager here and not at their first showing.
        if (takeUp(kept, textures))
            ++ready;
    }
    if (entry->recycled.capacity() < RECYCLE_LIMIT)
        entry->recycled.reserve(RECYCLE_LIMIT);
    // The limit covers the whole list, including effects that did not fit, so fewer than `count`
    // may be ready at the end.
    for (; ready < count && entry->recycled.size() < RECYCLE_LIMIT; ++ready) {
        std::shared_ptr<KvEffect> effect = KvEffect::create(entry->config.get(), 3, textures);
        const KvEffect& made = *effect;
        // A subclass is not reused, and further builds from the same configuration would be no
        // more useful, so preparation stops here.
        if (typeid(made) != typeid(KvEffect)) {
            effect->dispose();
            return;
        }
        effect->setRecyclable(entry->config.get());
        effect->warmUp();
        // A track may dispose the effect during the warm-up pass. Such an effect cannot be shown
        // again, so it is not listed and no more are built.
        if (effect->isDisposed())
            return;
        entry->recycled.push_back(std::move(effect));
    }
}

std::size_t KvEffectManager::recycledCount(std::string_view code)
{
    const Entry* entry = find(effectTable(), code);
    return entry ? entry->recycled.size() : 0;
}

void KvEffectManager::dropRecycledEffects()
{
    if (KvEng* engine = KvEng::current())
        engine->effects().dropRecycledEffects();
}

void KvEffectManager::dropRecycledEffectsOn(const KvTextureManager& textureManager)
{
    if (KvEng* engine = KvEng::current())
        engine->effects().dropRecycledEffects(&textureManager);
}

// Particle effects are built anew for each request and are not marked for reuse. A null texture
// manager is passed on as it is.
std::shared_ptr<KvParticleEffect> KvEffectManager::getParticleEffect(std::string_view code, std::int32_t dir,
                                                                     KvTextureManager* textureManager)
{
    const base::JsonValue* config = getParticleConfig(code);
    if (!config)
        return nullptr;
    return KvEffect::make<KvParticleEffect>(config, dir, textureManager);
}

// No value means an unknown code or a particle without a usable frame; an empty list means a known
// effect that names no resource to load.
std::optional<std::vector<std::string>> KvEffectManager::getEffectRes(std::string_view code)
{
    if (const base::JsonValue* config = getEffectConfig(code)) {
        std::vector<std::string> list;
        // Missing and false-like values are skipped silently, while a name refused by KvResName is
        // logged. Names keep the order of first use: a, b, a gives a, b.
        const auto add = [&](const base::JsonValue& entry, const char* key) {
            const base::JsonValue* value = base::JSONUtil::getValue(&entry, {key});
            if (!value || !base::JSONUtil::toBoolean(*value))
                return;
            std::string name = base::JSONUtil::toText(*value);
            if (!KvResName::isSafe(name)) {
                platform::logWarning("[KvEffectManager] " + std::string(code) + ": refused resource name");
                return;
            }
            if (std::find(list.begin(), list.end(), name) == list.end())
                list.push_back(std::move(name));
        };
        if (const base::JsonValue* images = base::JSONUtil::getValue(config, {"effectImages"});
            images && images->IsArray()) {
            for (const base::JsonValue& entry : images->GetArray()) {
                if (!entry.IsObject())
                    continue;
                add(entry, "textureRes");
                add(entry, "frameRes");
            }
        }
        return list;
    }
    if (const base::JsonValue* config = getParticleConfig(code)) {
        const base::JsonValue* frame = base::JSONUtil::getValue(config, {"particleTextureFrame"});
        if (!frame || !frame->IsString())
            return std::nullopt;
        // The frame string names more than the resource, so it is parsed and just its resource
        // part is returned.
        KvTextureFrameUrd urd(std::string_view(frame->GetString(), frame->GetStringLength()));
        if (!urd.res() || urd.res()->empty() || !KvResName::isSafe(*urd.res()))
            return std::nullopt;
        return std::vector<std::string>{*urd.res()};
    }
    return std::nullopt;
}

std::shared_ptr<KvEffect> KvEffectManager::showEffectOn(std::string_view code, scene::DisplayObject* target,
                                                        std::int32_t atDepth, std::int32_t effectTime,
                                                        std::int32_t loop, std::int32_t offsetX, std::int32_t offsetY,
                                                        std::int32_t dir, KvTextureManager* textureManager)
{
    if (!target)
        return nullptr;
    std::shared_ptr<KvEffect> effect = getEffectByCode(code, dir, textureManager);
    if (!effect)
        return nullptr;
    effect->setX(offsetX);
    effect->setY(offsetY);
    // The effect was not placed and has no other owner, so it is disposed here, even if it came
    // from the recycled list.
    if (!addKvEffectOn(effect, target, atDepth)) {
        effect->dispose();
        return nullptr;
    }
    // Played last, once position and parent are set. Auto-dispose is on, so the effect ends by
    // itself; a caller still holding the returned pointer at that moment keeps it from being
    // recycled.
    effect->playEffect(loop, effectTime, nullptr, true);
    return effect;
}

// Places the effect without starting it. On false the effect is unchanged and remains the caller's
// to dispose.
bool KvEffectManager::addKvEffectOn(const std::shared_ptr<KvEffect>& effect, scene::DisplayObject* target,
                                    std::int32_t atDepth)
{
    if (!effect || !target)
        return false;
    scene::DisplayObjectContainer* container = effectContainer(target, atDepth);
    if (!container) {
        platform::logWarning("[KvEffectManager] " + effect->effectCode() + ": the target has no effect containers");
        return false;
    }
    // The target is noted by a weak reference, so a playing effect does not keep a removed
    // character or map alive.
    effect->setAt(target->weak_from_this(), atDepth);
    container->addChild(effect);
    return true;
}

// Hands the effect to the target under `type` without placing or playing it here. An unknown code
// does nothing.
void KvEffectManager::showContinuedEffectOnObject(std::string_view code, KvComplex* target, std::string_view type,
                                                  std::int32_t atDepth, KvTextureManager* textureManager)
{
    if (!target)
        return;
    if (std::shared_ptr<KvEffect> effect = getEffectByCode(code, 3, textureManager))
        target->addContiuedEffectShow(type, code, effect, atDepth);
}

// The number is added to the map's upper container at the target's current position, not to the
// target itself, so it stays there when the target moves on. A target outside a map shows nothing.
void KvEffectManager::showNumberEffectOn(std::int32_t number, KvMapObject* target, std::string_view type)
{
    if (!target || !target->parentMap())
        return;
    const NumberClassSlot* cls = nullptr;
    if (type == KvNumberEffect::DAMAGE_NUMBER)
        cls = &DAMAGE_NUMBER_EFFECT_CLASS;
    else if (type == KvNumberEffect::DAMAGE_NUMBER_CS)
        cls = &DAMAGE_CS_NUMBER_EFFECT_CLASS;
    else if (type == KvNumberEffect::HEALTH_NUMBER)
        cls = &HEALTH_NUMBER_EFFECT_CLASS;
    // An unknown type leaves no class chosen and is dropped without a log line.
    if (!cls)
        return;
    std::shared_ptr<KvNumberEffect> effect = (*cls)(number);
    if (!effect)
        return;
    effect->setX(target->x());
    effect->setY(target->y());
    if (addKvEffectOn(effect, target->parentMap(), 1))
        effect->playEffect(1, 0, nullptr, true);
}

namespace {

// Lets engine code ask for effects through IEffectFactory without depending on the manager; it
// holds no state and forwards each request.
class ManagerEffects final : public IEffectFactory {
public:
    std::shared_ptr<IKvEffect> getEffectByCode(std::string_view code, std::int32_t dir,
                                               KvTextureManager* textureManager) override
    {
        return KvEffectManager::getEffectByCode(code, dir, textureManager);
    }
};

} // namespace

void KvEffectManager::installEffectFactory() { KvEng::instance().setEffectFactory(std::make_unique<ManagerEffects>()); }

// The number pool is cleared even without an engine, since it is not reached through the store.
// Kept effects are dropped before the entries that list them, and resetting the class slots brings
// the default number effects back.
void KvEffectManager::clearAll()
{
    KvNumberEffect::clearPool();
    KvEng* engine = KvEng::current();
    if (!engine)
        return;
    EffectStore& store = engine->effects();
    store.dropRecycledEffects();
    store.effects().clear();
    store.particles().clear();
    for (const EffectStore::Number which :
         {EffectStore::Number::Damage, EffectStore::Number::CsDamage, EffectStore::Number::Health})
        store.numberClass(which).reset();
}

} // namespace kv::engine
