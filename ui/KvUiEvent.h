/*
 * Carries the name of a shown or closed window, and how it was shown, from the window system to
 * listeners on the UI layer; nothing changes these fields after construction.
 */
#pragma once

#include "scene_events/Event.h"

#include <string>

namespace kv::ui {

// A window was shown or closed; dispatched on the UI layer, not bubbling.
class KvUiEvent : public scene::Event {
public:
    static constexpr std::string_view ONSHOWUI = "onShowUI";
    static constexpr std::string_view ONREMOVEDUI = "onRemovedUI";

    // A removal is sent with both flags false and an empty list, so these describe the window only
    // under ONSHOWUI.
    KvUiEvent(std::string_view type, std::string uiName, bool isPopup, bool centerShow, std::string atUIList,
              bool bubbles = false, std::any data = {})
        : scene::Event(type, bubbles, std::move(data))
        , m_uiName(std::move(uiName))
        , m_isPopup(isPopup)
        , m_centerShow(centerShow)
        , m_atUIList(std::move(atUIList))
    {
    }

    const std::string& uiName() const { return m_uiName; }
    bool isPopup() const { return m_isPopup; }
    bool centerShow() const { return m_centerShow; }
    const std::string& atUIList() const { return m_atUIList; }

private:
    std::string m_uiName;
    bool m_isPopup;
    bool m_centerShow;
    std::string m_atUIList;
};

} // namespace kv::ui
