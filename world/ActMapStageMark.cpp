/*
 * Builds and animates a single stage marker out of layered children whose pictures come from the
 * functions in PieceArt. The constructor reads the stage's JSON record, and the setters then
 * redraw just the layer that depends on the changed value, doing nothing when the value stays the
 * same. Effects depend on both the type and the passed state, so they are rebuilt as a pair. The
 * rise is a tween on y towards the stored rest position, and its end is reported through
 * outComplete. An absent picture function or juggler is tolerated: the layer is left out, or the
 * move happens at once.
 */
#include "world/ActMapStageMark.h"

#include "base/JSONUtil.h"
#include "game/map/ActMapTypeEnum.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"

namespace kv::world {

using base::JSONUtil;
using game::ActMapTypeEnum;

namespace {

void detach(const std::shared_ptr<scene::DisplayObject>& object)
{
    if (object && object->parent())
        object->removeFromParent(true);
}

// The pivot lies in the middle of the picture, so x and y place its centre. The texture must not
// be null, as its size is read here.
std::shared_ptr<scene::Image> centred(const std::shared_ptr<scene::Texture>& texture)
{
    auto image = std::make_shared<scene::Image>(texture);
    image->setPivotX(texture->width() / 2);
    image->setPivotY(texture->height() / 2);
    return image;
}

} // namespace

// The setters compare with the initial -1, so a record without actType keeps type -1 and gets no
// marker image. setPieceType does not touch the effects, which is why refreshEffect is called at
// the end.
ActMapPiece::ActMapPiece(const rapidjson::Value* config, std::int32_t groundType, bool isBonusAtOnce, PieceArt art)
    : m_actMapConfig(config)
    , m_art(std::move(art))
    , m_isBonusAtOnce(isBonusAtOnce)
{
    setGroundType(groundType);
    setPieceType(JSONUtil::getInt(config, {"actType"}, -1));
    m_targetX = JSONUtil::getNumber(config, {"mapPieceX"});
    m_targetY = JSONUtil::getNumber(config, {"mapPieceY"});
    setX(m_targetX);
    setY(m_targetY);
    refreshPieceSubTypeShow();
    refreshEffect();
}

ActMapPiece::~ActMapPiece() { stopTweens(); }

std::string ActMapPiece::actMapCode() const { return JSONUtil::getStr(m_actMapConfig, {"actMapCode"}); }

void ActMapPiece::setPieceType(std::int32_t type)
{
    if (type == m_pieceType)
        return;
    m_pieceType = type;
    refreshPieceShow();
}

void ActMapPiece::setIsPassed(bool passed)
{
    if (passed == m_isPassed)
        return;
    m_isPassed = passed;
    // True also swaps the effects, since the passed state picks the code.
    refreshPieceShow(true);
}

void ActMapPiece::setGroundType(std::int32_t type)
{
    if (type == m_groundType)
        return;
    m_groundType = type;
    refreshGroundShow();
}

// Type 31 asks for "ground31" and falls back to "ground1". If that is absent too, no tile is
// shown, though m_groundFrame still says "ground1".
void ActMapPiece::refreshGroundShow()
{
    detach(m_groundImage);
    m_groundImage.reset();
    if (!m_art.frame)
        return;
    m_groundFrame = "ground" + std::to_string(m_groundType);
    std::shared_ptr<scene::Texture> texture = m_art.frame(m_groundFrame);
    if (!texture) {
        m_groundFrame = "ground1";
        texture = m_art.frame(m_groundFrame);
    }
    if (!texture)
        return;
    m_groundImage = centred(texture);
    // Index 0 keeps a tile that is replaced later beneath the other children.
    addChildAt(m_groundImage, 0);
}

void ActMapPiece::refreshPieceShow(bool isShowEffect)
{
    if (!m_piece && m_art.empty) {
        if (std::shared_ptr<scene::Texture> empty = m_art.empty()) {
            m_piece = centred(empty);
            addChild(m_piece);
        }
    }
    if (isShowEffect)
        refreshEffect();
}

// The old effects and the code are dropped before the early return, so nothing stale remains when
// no new effect is made.
void ActMapPiece::refreshEffect()
{
    detach(m_effect);
    detach(m_eliteEffect);
    m_effect.reset();
    m_eliteEffect.reset();
    m_effectCode.clear();
    if (m_isBonusAtOnce || !m_art.effect)
        return;
    const auto choose = [this](std::int32_t key) -> std::string {
        const ActMapTypeEnum::EffectPair* codes = ActMapTypeEnum::getActMapPieceTypeShowEffectArr(key);
        if (!codes)
            return {};
        // Entry 0 is for a stage not yet passed, entry 1 for a passed one.
        return (*codes)[m_isPassed ? 1 : 0];
    };
    m_effectCode = choose(m_pieceType);
    if (!m_effectCode.empty())
        m_effect = m_art.effect(m_effectCode, -1, this);
    if (JSONUtil::getInt(m_actMapConfig, {"actSubType"}) == game::ActMapSubTypeEnum::PVE_ELITE) {
        const std::string elite = choose(ActMapTypeEnum::PVE_ELITE_PIECE);
        if (!elite.empty())
            m_eliteEffect = m_art.effect(elite, -1, this);
    }
}

void ActMapPiece::refreshPieceSubTypeShow()
{
    const std::int32_t subType = JSONUtil::getInt(m_actMapConfig, {"actSubType"});
    if (subType <= 0)
        return;
    std::shared_ptr<scene::Texture> texture;
    if (subType == game::ActMapSubTypeEnum::PVE_ELITE && m_art.frame)
        texture = m_art.frame("elite_monster");
    if (!texture) {
        detach(m_subTypeImage);
        m_subTypeImage.reset();
        return;
    }
    if (!m_subTypeImage) {
        m_subTypeImage = centred(texture);
        addChild(m_subTypeImage);
    } else if (m_subTypeImage->texture() != texture) {
        m_subTypeImage->setTexture(texture);
    }
    m_subTypeImage->setVisible(!m_isBonusAtOnce);
}

void ActMapPiece::stopTweens()
{
    if (m_upTween && m_art.juggler)
        m_art.juggler->remove(m_upTween);
    m_upTween.reset();
}

// With a rest position of y = 300 the piece starts at 500 and returns to 300 in 0.3 s. The smooth
// path uses shared_from_this, so the piece must be owned by a shared_ptr.
void ActMapPiece::showOutEffect()
{
    stopTweens();
    setY(y() + RISE);
    // Without a juggler the piece lands at once and outComplete runs inside this call, so it must
    // be set beforehand.
    if (!m_art.juggler) {
        setY(m_targetY);
        if (outComplete)
            outComplete();
        return;
    }
    m_upTween = std::make_shared<scene::Tween>(std::static_pointer_cast<scene::DisplayObject>(shared_from_this()),
                                               RISE_TIME, scene::Transitions::EASE_OUT_BACK);
    m_upTween->moveTo(x(), m_targetY);
    m_upTween->setOnComplete([this] {
        m_upTween.reset();
        if (outComplete)
            outComplete();
    });
    m_art.juggler->add(m_upTween);
}

void ActMapPiece::settle()
{
    stopTweens();
    setY(m_targetY);
}

// The tween and the callback go first, so a discarded piece does not report the end of its rise to
// its map.
void ActMapPiece::dispose()
{
    stopTweens();
    outComplete = nullptr;
    m_effect.reset();
    m_eliteEffect.reset();
    if (parent())
        removeFromParent(false);
    scene::Sprite::dispose();
}

} // namespace kv::world
