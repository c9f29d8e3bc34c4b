#pragma once

#include <string_view>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "base/RecordDocument.h"
#include "base/RunSlot.h"

namespace kv::events {

class EventServices;

// The server-launch events model: the table config/openServerConfig.inf (the first-charge gift and its texts)
// and the activity content the world pushed last. The events window writes accepted content into it; the rows
// and tabs read it. One per run; the content is the player's and goes at the exit to the login scene.
class OpenServerManager {
public:
    OpenServerManager();
    ~OpenServerManager();
    OpenServerManager(const OpenServerManager&) = delete;
    OpenServerManager& operator=(const OpenServerManager&) = delete;

    // The run's model, or null outside a run.
    static OpenServerManager* current();

    void initConfig(const base::JsonValue* table);
    // The table (an empty object before initConfig): stable for the run, so windows may keep it.
    const base::JsonValue* config() const { return &m_config; }
    const base::JsonValue* levelConfig() const;
    // Null until content is accepted.
    const base::JsonValue* dynamicConfig() const { return m_hasContent ? &m_dynamic : nullptr; }
    void setDynamicConfig(const base::JsonValue& content);
    void clearDynamicConfig();
    // The first activity of "activityList" whose "activityCode" equals `code` (a number matches its decimal
    // text), or null.
    const base::JsonValue* dynamicConfigByCode(std::string_view code) const;

private:
    base::TableDocument m_config;
    base::TableDocument m_dynamic;
    bool m_hasContent = false;
    base::RunSlotFill<EventServices, OpenServerManager> m_slot;
};

} // namespace kv::events
