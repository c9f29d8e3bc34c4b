#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "social/news/NewsRow.h"

namespace kv::scene {
class TextField;
}

namespace kv::social {

// Stamina a friend presented: one button, "collect and give back" while the player has not presented to that
// friend today, "collect" once it has. Collecting tells the world and leaves the list and the model.
class PresentSpBar : public NewsRow {
public:
    static constexpr std::string_view LAYOUT = "PresentSpMC";

    PresentSpBar(NewsRowHost& news, std::string id, std::string friendName, std::int32_t amount);

    void collect();
    const std::string& id() const { return m_id; }
    scene::DisplayObject* buttonPresent() const { return m_buttonPresent.get(); }
    scene::DisplayObject* buttonFetch() const { return m_buttonFetch.get(); }

private:
    NewsRowHost& m_news;
    std::string m_id;
    std::string m_friendName;
    std::int32_t m_amount;
    std::shared_ptr<scene::TextField> m_txtRemark;
    std::shared_ptr<scene::DisplayObject> m_buttonPresent, m_buttonFetch;
};

} // namespace kv::social
