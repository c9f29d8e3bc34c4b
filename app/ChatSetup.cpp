/*
 * Names the chat button's atlas and the layouts of window and button, joined into one list by
 * PreloadList.
 */
#include "app/ChatSetup.h"

#include "app/SetupKit.h"
#include "social/chat/ChatBtn.h"
#include "social/chat/ChatNewUI.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

std::vector<std::string> chatPreloadList()
{
    return PreloadList()
        .atlases({social::ChatBtn::UI_RES})
        .layouts({social::ChatNewUI::LAYOUT, social::ChatBtn::LAYOUT});
}

} // namespace kv::app
