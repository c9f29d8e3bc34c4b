/*
 * Shared parts of a list row for a ranked player, used by derived rows. buildRow comes first: it
 * parses the layout and prepares the portrait, and until then the other methods find null fields
 * and do nothing. After that showPlace, showSkin and showNameAndLevel can be called again for
 * another player, as each overwrites what it shows.
 */
#include "ui/widgets/RankedPlayerRow.h"

#include "kit/Scale9Image.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/font/GameFontManager.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/texture/UITextureCache.h"

namespace kv::ui {

void RankedPlayerRow::showNameAndLevel(const std::string& name, std::int64_t level)
{
    if (m_txtName)
        m_txtName->setText(name);
    if (m_txtLevel)
        m_txtLevel->setText(std::to_string(level));
}

void RankedPlayerRow::buildRow(std::string_view layout, const KvUIBase::OtherComponentFn& other)
{
    m_members.add("imageBG", m_imageBG);
    m_members.add("rankImage", m_rankImage);
    m_members.add("pointHead", m_pointHead);
    m_members.add("txtRank", m_txtRank);
    m_members.add("txtName", m_txtName);
    m_members.add("txtLevel", m_txtLevel);
    m_members.add("txtScore", m_txtScore);
    KvUIBase::parseUISprite(LayoutLibrary::get(layout).get(), *this, &m_members, other, {});
    for (auto* text : {m_txtRank.get(), m_txtName.get(), m_txtLevel.get(), m_txtScore.get()})
        if (text)
            text->setTouchable(false);
    if (m_txtRank)
        m_txtRank->setFontName(GameFontManager::resolveFontName(GameFontManager::NUMBER_FONT4));
    if (m_pointHead) {
        // The clip is set on the point and the scale on the portrait inside it: a picture 100 wide
        // is drawn 100 * 0.8 = 80 wide and just fills the clip.
        const scene::Rectangle clip{0, 0, HEAD_SIZE, HEAD_SIZE};
        m_pointHead->setClipRect(&clip);
        // Starts on the empty texture, so nothing shows until the derived row sets a portrait.
        m_playerHead = std::make_shared<scene::Image>(UITextureCache::emptyTexture());
        m_playerHead->setScaleX(HEAD_SCALE);
        m_playerHead->setScaleY(HEAD_SCALE);
        m_playerHead->setTouchable(false);
        m_pointHead->addChild(m_playerHead);
        m_pointHead->setTouchable(false);
    }
    if (m_imageBG)
        m_imageBG->setTouchable(true);
}

void RankedPlayerRow::showPlace(std::int32_t place, std::string_view atlas, const std::string& medalFrame)
{
    if (m_txtRank)
        m_txtRank->setText(std::to_string(place));
    // Number and medal exclude each other, and both are set on each call so that a reused row
    // switches back: place 3 shows the medal, a later place 4 the number.
    const bool medal = place >= 1 && place <= 3;
    if (m_rankImage) {
        if (medal)
            if (auto frame = WindowKit::frame(atlas, medalFrame)) {
                m_rankImage->setTexture(std::move(frame));
                m_rankImage->readjustSize();
            }
        m_rankImage->setVisible(medal);
    }
    if (m_txtRank)
        m_txtRank->setVisible(!medal);
}

void RankedPlayerRow::showSkin(std::string_view skin)
{
    if (!m_imageBG)
        return;
    // A skin without textures leaves the present background as it is.
    if (auto textures = CommonComponentManager::getScale9Textures(skin))
        m_imageBG->setTextures(textures);
}

} // namespace kv::ui
