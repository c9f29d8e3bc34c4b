/*
 * Builds a row from its layout, with the background pieces gathered in one flattened sprite behind
 * the portrait and the number, and refills those two whenever setInfo is given a hero and a count.
 */
#include "battle/formation/HeadNumBarUI.h"

#include "battle/formation/FormationArt.h"
#include "game/hero/MercenaryManager.h"
#include "scene/display/Image.h"
#include "ui/KvUIBase.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::battle {

std::shared_ptr<HeadNumBarUI> HeadNumBarUI::create()
{
    auto row = std::make_shared<HeadNumBarUI>();
    row->build();
    return row;
}

HeadNumBarUI::HeadNumBarUI()
    : m_fenten(std::make_shared<scene::Sprite>())
{
    m_members.add("headIcon", m_headIcon);
    m_members.add("txtNum", m_txtNum);
}

void HeadNumBarUI::build()
{
    const auto layout = ui::LayoutLibrary::get(LAYOUT);
    ui::KvUIBase::parseUISprite(
        layout.get(), *this, &m_members, [](const ui::LayoutChild& child) { return FormationArt::convert(child); },
        [this](const ui::LayoutChild& child, const ui::KvUIBase::DisplayObjectPtr& object) {
            if (object && FormationArt::isBackground(child.name))
                m_fenten->addChild(object);
        });
    // Index 0 puts the backgrounds behind everything the layout added; flatten follows once they
    // are all inside.
    addChildAt(m_fenten, 0);
    m_fenten->flatten();
}

void HeadNumBarUI::setInfo(const std::string& merId, std::int32_t num)
{
    m_merId = merId;
    if (m_txtNum)
        m_txtNum->setText(std::to_string(num));
    if (!m_headIcon)
        return;
    // The old portrait goes first, so a head reference without '#' leaves the icon empty instead
    // of showing the previous hero.
    m_headIcon->removeChildren(0, -1, true);
    const std::string ref = game::MercenaryManager::getMercenaryHead(merId);
    const auto hash = ref.find('#');
    // Only the part after '#' names the image: "heads#h12" gives "h12".
    if (hash != std::string::npos)
        m_headIcon->addChild(FormationArt::image(ref.substr(hash + 1)));
}

} // namespace kv::battle
