#pragma once

#include "kit/Control.h"

namespace kv::kit {

class ScreenNavigator;

// A page of a screen navigator: a control that fills the navigator and knows it.
class Screen : public Control {
public:
    ScreenNavigator* owner() const { return m_owner; }
    // Framework-internal: set by the navigator while the screen is shown.
    void setOwner(ScreenNavigator* value) { m_owner = value; }

private:
    ScreenNavigator* m_owner = nullptr;
};

} // namespace kv::kit
