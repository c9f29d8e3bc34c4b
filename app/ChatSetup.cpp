#include "app/ChatSetup.h"

#include "social/chat/ChatBtn.h"
#include "social/chat/ChatNewUI.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

std::vector<std::string> chatPreloadList()
{
    std::vector<std::string> list{std::string(social::ChatBtn::UI_RES), std::string(social::ChatBtn::UI_RES) + ".xml"};
    for (const std::string_view layout : {social::ChatNewUI::LAYOUT, social::ChatBtn::LAYOUT})
        list.push_back(ui::LayoutLibrary::resourceId(layout));
    return list;
}

} // namespace kv::app
