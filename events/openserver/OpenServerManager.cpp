/*
 * Keeps two JSON documents, the table given to initConfig and the last accepted activity content,
 * and hands out pointers into them. m_hasContent tells whether content is held; setDynamicConfig
 * and clearDynamicConfig change it together with the document. Pointers into the content hold only
 * until the next of those two calls.
 */
#include "events/openserver/OpenServerManager.h"

#include <string>

#include "base/LooseJson.h"
#include "events/EventServices.h"

namespace kv::events {

OpenServerManager::OpenServerManager()
    : m_slot(&EventServices::openServer, this)
{
    m_config.SetObject();
    m_dynamic.SetNull();
}

OpenServerManager::~OpenServerManager() = default;

OpenServerManager* OpenServerManager::current() { return base::inRunSlot(&EventServices::openServer); }

void OpenServerManager::initConfig(const base::JsonValue* table)
{
    // Emptied first, so a null table or one that is not an object leaves an empty object, not the
    // former table.
    m_config.SetObject();
    if (table && table->IsObject())
        m_config.CopyFrom(*table, m_config.GetAllocator());
}

const base::JsonValue* OpenServerManager::levelConfig() const
{
    return base::JSONUtil::getObject(&m_config, {"levelAward"}, nullptr);
}

void OpenServerManager::setDynamicConfig(const base::JsonValue& content)
{
    m_dynamic.CopyFrom(content, m_dynamic.GetAllocator());
    m_hasContent = true;
}

void OpenServerManager::clearDynamicConfig()
{
    m_dynamic.SetNull();
    m_hasContent = false;
}

const base::JsonValue* OpenServerManager::dynamicConfigByCode(std::string_view code) const
{
    if (!m_hasContent || !m_dynamic.IsObject())
        return nullptr;
    const auto list = m_dynamic.FindMember("activityList");
    if (list == m_dynamic.MemberEnd() || !list->value.IsArray())
        return nullptr;
    for (const auto& activity : list->value.GetArray()) {
        // FindMember may only be called on an object, so other entries are passed over.
        if (!activity.IsObject())
            continue;
        const auto it = activity.FindMember("activityCode");
        // Loose equality: only a text, a number or a boolean can equal a text.
        if (it == activity.MemberEnd() || !(it->value.IsString() || it->value.IsNumber() || it->value.IsBool()))
            continue;
        if (base::loose::toText(&it->value) == code)
            return &activity;
    }
    return nullptr;
}

} // namespace kv::events
