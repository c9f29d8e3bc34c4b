/*
 * Turns a JSON array of models into records in the engine's table and answers from that table
 * which texture files a model needs. init fills the table, and the look-ups read it, giving null
 * or zero while there is no engine. Both resource list calls find the record first and then go
 * through actionResList, where names are built and checked. Loading has to come before a look-up
 * that is to find anything.
 */
#include "engine/core/KvModelConfig.h"

#include "base/JSONUtil.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "engine/core/KvResName.h"
#include "platform/Log.h"

namespace kv::engine {

namespace {

std::int32_t intMember(const rapidjson::Value& record, const char* key)
{
    return base::JSONUtil::getInt(record, {key}, 0);
}

} // namespace

void KvModelConfig::init(const rapidjson::Value& config)
{
    if (!config.IsArray()) {
        platform::logError("[KvModelConfig] The model configuration is not an array");
        return;
    }
    for (const rapidjson::Value& value : config.GetArray()) {
        // An entry that is not an object is passed over without a log line, and the rest still
        // load.
        if (!value.IsObject())
            continue;
        auto record = std::make_shared<KvModelRecord>();
        record->modelId = base::JSONUtil::getStr(value, {"modelId"});
        record->modelResDir = base::JSONUtil::getStr(value, {"modelResDir"});
        auto action = value.FindMember("action");
        // Without an action map the table is built from JSON null, so getModelResList can walk it
        // without a null check; hasActions keeps the difference.
        record->hasActions = action != value.MemberEnd() && action->value.IsObject();
        record->action = record->hasActions ? KvActionTable::fromJson(action->value)
                                            : KvActionTable::fromJson(*base::JSONUtil::nullValue());
        record->depth = intMember(value, "depth");
        record->rootPX = intMember(value, "rootPX");
        record->rootPY = intMember(value, "rootPY");
        if (auto kind = value.FindMember("modelKind"); kind != value.MemberEnd() && kind->value.IsString())
            record->modelKind = std::string(kind->value.GetString(), kind->value.GetStringLength());
        record->notSyncToBody = base::JSONUtil::getBoolean(value, {"notSyncToBody"}, false);
        std::string id = record->modelId;
        // Records are shared, so one replaced here lives on for whoever still holds it. Ids absent
        // from this array keep their earlier records.
        KvEng::instance().modelTable()[std::move(id)] = std::move(record);
    }
}

bool KvModelConfig::initFromResource()
{
    base::ResourceManager* manager = base::ResourceManager::instance();
    std::shared_ptr<rapidjson::Document> document = manager ? manager->getAndParseJSON(CONFIG_RES) : nullptr;
    // The array test is repeated here because init returns nothing, and the caller needs the
    // false.
    if (!document || !document->IsArray()) {
        platform::logError("[KvModelConfig] No model configuration in " + std::string(CONFIG_RES));
        return false;
    }
    init(*document);
    return true;
}

std::shared_ptr<const KvModelRecord> KvModelConfig::getModelConfig(std::string_view modelId)
{
    KvEng* engine = KvEng::current();
    if (!engine)
        return nullptr;
    auto it = engine->modelTable().find(modelId);
    return it == engine->modelTable().end() ? nullptr : it->second;
}

std::size_t KvModelConfig::size()
{
    KvEng* engine = KvEng::current();
    return engine ? engine->modelTable().size() : 0;
}

void KvModelConfig::clearAll()
{
    if (KvEng* engine = KvEng::current())
        engine->modelTable().clear();
}

std::optional<std::vector<std::string>> KvModelConfig::actionResList(const KvModelRecord& model,
                                                                     const KvActionRecord& action)
{
    // No separator is put in, so modelResDir must bring its own: "hero/" with action "run" gives
    // "hero/run_3.atf" and "hero/run_3.atf.xml". A non-empty res of "fx/a" replaces both parts and
    // gives "fx/a_3.atf".
    std::string base = action.res && !action.res->empty() ? *action.res : model.modelResDir + action.name;
    std::optional<std::string> atf = KvResName::checked(base + "_3.atf", "model " + model.modelId);
    if (!atf)
        return std::nullopt;
    // Built before the next line moves the string out of atf.
    std::string xml = *atf + ".xml";
    return std::vector<std::string>{std::move(*atf), std::move(xml)};
}

std::optional<std::vector<std::string>> KvModelConfig::getModelActionResList(std::string_view modelId,
                                                                             std::string_view act)
{
    std::shared_ptr<const KvModelRecord> model = getModelConfig(modelId);
    if (!model || !model->hasActions)
        return std::nullopt;
    const KvActionRecord* action = model->action->find(act);
    if (!action)
        return std::nullopt;
    // A refused name also ends as null here, like an unknown action.
    return actionResList(*model, *action);
}

std::optional<std::vector<std::string>> KvModelConfig::getModelResList(std::string_view modelId)
{
    std::shared_ptr<const KvModelRecord> model = getModelConfig(modelId);
    if (!model)
        return std::nullopt;
    std::vector<std::string> list;
    for (const KvActionRecord& action : model->action->actions()) {
        // A refused action is left out and the others stay: three actions with one refused give
        // four names. A model without actions gives an empty list, not null.
        if (auto names = actionResList(*model, action))
            list.insert(list.end(), names->begin(), names->end());
    }
    return list;
}

} // namespace kv::engine
