/*
 * Lays out a level map's stages, reveals new ones and scrolls the view over them. showPieceMap
 * builds the pieces up to the player's stage and hands over to checkNextPath, which creates those
 * that follow and starts showPathEffect. That method calls itself again from each tween's
 * completion until the waiting dots are used up, then lets the last piece rise, whose completion
 * ends in onPathComplete. m_currCreatedIndex and m_lastPiece advance together and mark where the
 * path continues. Scrolling changes the pivot, clamped to m_pieceViewRect, whether it comes from a
 * drag, the glide after it or setViewCenter.
 */
#include "world/ActMapStagePath.h"

#include <algorithm>
#include <cmath>

#include "base/JSONUtil.h"
#include "game/map/ActMapManager.h"
#include "game/map/GameRole.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/textures/Texture.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"

namespace kv::world {

using base::JSONUtil;

namespace {

// A missing list and one that is not an array both give null, which sizeOf counts as 0.
const rapidjson::Value* actList(const rapidjson::Value* levelMap)
{
    const rapidjson::Value* list = JSONUtil::getValue(levelMap, {"actMapList"});
    return list && list->IsArray() ? list : nullptr;
}

std::int32_t sizeOf(const rapidjson::Value* list) { return list ? static_cast<std::int32_t>(list->Size()) : 0; }

// Lets the juggler drive the glide through a small object of its own. It holds a plain reference,
// so it must leave the juggler before the map is destroyed.
class Glider : public scene::IAnimatable {
public:
    explicit Glider(ActMapPieceMap& path)
        : m_path(path)
    {
    }
    // The elapsed time is ignored: the glide advances by calls, not by seconds.
    void advanceTime(double) override { m_path.glide(); }

private:
    ActMapPieceMap& m_path;
};

} // namespace

ActMapPieceMap::ActMapPieceMap(game::CampaignModel& model, PieceArt art, double sceneWidth, double sceneHeight,
                               Screen screen)
    : m_model(model)
    , m_art(std::move(art))
    , m_sceneWidth(sceneWidth)
    , m_sceneHeight(sceneHeight)
    , m_screen(std::move(screen))
    , m_floor(std::make_shared<scene::Sprite>())
    , m_bgBox(std::make_shared<scene::Quad>(1152, 768, 0x000000))
    , m_friendLayer(std::make_shared<scene::Sprite>())
    , m_roleLayer(std::make_shared<scene::Sprite>())
{
    // Alpha 0 hides the box, yet it still gives the floor the extent of the map when its bounds
    // are taken.
    m_bgBox->setAlpha(0);
    m_floor->addChild(m_bgBox);
    addChild(m_floor);
    addChild(m_friendLayer);
    addChild(m_roleLayer);
    // The clip is in the map's own coordinates, so it has to travel with the pivot; see setPivotX.
    const scene::Rectangle clip{0, 0, sceneWidth, sceneHeight};
    setClipRect(&clip);
    m_glider = std::make_shared<Glider>(*this);
    m_touch = subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) { onTouch(event); });
}

void ActMapPieceMap::onTouch(scene::Event& event)
{
    auto* touchEvent = dynamic_cast<scene::TouchEvent*>(&event);
    scene::Touch* touch = touchEvent ? touchEvent->getTouch(this) : nullptr;
    if (!touch)
        return;
    if (touch->phase() == scene::TouchPhase::BEGAN)
        onDragBegin();
    else if (touch->phase() == scene::TouchPhase::MOVED)
        onDragMove(touch->previousGlobalX() - touch->globalX(), touch->previousGlobalY() - touch->globalY());
    else if (touch->phase() == scene::TouchPhase::ENDED)
        onDragEnd();
}

// With zero speed a plain tap starts no glide, and a glide still running ends at its next call.
void ActMapPieceMap::onDragBegin()
{
    m_speedX = 0;
    m_speedY = 0;
}

void ActMapPieceMap::onDragMove(double dx, double dy)
{
    if (m_screen.plotPlaying && m_screen.plotPlaying())
        return;
    // The glider is taken out first, or it would go on moving the view while the finger drags it.
    if (m_gliding && m_art.juggler)
        m_art.juggler->remove(m_glider);
    m_gliding = false;
    // The finger moves the picture, in the map's own units.
    const double sx = scaleX() != 0 ? scaleX() : 1;
    // A scale of 0 counts as 1 to avoid dividing by zero. At scale 0.8 a move of 10 becomes 12.5
    // map units.
    const double sy = scaleY() != 0 ? scaleY() : 1;
    // The last move's distance is kept as the starting speed of the glide.
    m_speedX = dx / sx;
    m_speedY = dy / sy;
    moveViewBy(m_speedX, m_speedY);
}

void ActMapPieceMap::onDragEnd()
{
    if (m_gliding || !m_art.juggler || (m_speedX == 0 && m_speedY == 0))
        return;
    m_art.juggler->add(m_glider);
    m_gliding = true;
}

// A speed of 20 moves the view by 40, then 36, then 32.4, and drops below 1 at the 29th call,
// where it is set to 0. While a story plays the speed still decays, but the view stays put.
void ActMapPieceMap::glide()
{
    if (!(m_screen.plotPlaying && m_screen.plotPlaying()))
        moveViewBy(m_speedX * 2, m_speedY * 2);
    for (double* speed : {&m_speedX, &m_speedY}) {
        *speed *= GLIDE_FRICTION;
        if (std::abs(*speed) < 1)
            *speed = 0;
    }
    if (m_speedX == 0 && m_speedY == 0 && m_gliding && m_art.juggler) {
        m_gliding = false;
        m_art.juggler->remove(m_glider);
    }
}

// A view 1152 wide over a rectangle from 0 to 1500 lets pivotX run from 0 to 348. If the rectangle
// is narrower than the view, the outer max wins and the view rests at its left edge; the same
// holds for the top.
void ActMapPieceMap::moveViewBy(double dx, double dy)
{
    const scene::Rectangle& r = m_pieceViewRect;
    // A running setViewCenter tween would pull the pivot back to its own target.
    stopTween(m_viewPortTween);
    setPivotX(std::max(r.x, std::min(r.right() - m_sceneWidth, pivotX() + dx)));
    setPivotY(std::max(r.y, std::min(r.bottom() - m_sceneHeight, pivotY() + dy)));
}

// The glider and the tween callbacks refer to this map, so they leave the juggler before the
// members go.
ActMapPieceMap::~ActMapPieceMap()
{
    if (m_gliding && m_art.juggler)
        m_art.juggler->remove(m_glider);
    stopTween(m_viewPortTween);
    stopTween(m_pathTween);
}

void ActMapPieceMap::stopTween(std::shared_ptr<scene::Tween>& tween)
{
    if (tween && m_art.juggler)
        m_art.juggler->remove(tween);
    tween.reset();
}

// At pivot 300 the view shows the map from x = 300 on, so the clip must start there as well, or it
// would cut away what has scrolled in.
void ActMapPieceMap::setPivotX(double value)
{
    scene::Sprite::setPivotX(value);
    if (scene::Rectangle* clip = clipRect())
        clip->x = value;
}

void ActMapPieceMap::setPivotY(double value)
{
    scene::Sprite::setPivotY(value);
    if (scene::Rectangle* clip = clipRect())
        clip->y = value;
}

// The last digit is dropped when there are two or more, so "3" and "31" both give "ground3_path"
// and share one dot picture.
std::string ActMapPieceMap::getPathTextureName(const std::string& pathType)
{
    return "ground" + (pathType.size() >= 2 ? pathType.substr(0, pathType.size() - 1) : pathType) + "_path";
}

std::shared_ptr<scene::Texture> ActMapPieceMap::pathTexture() const
{
    if (!m_art.frame)
        return nullptr;
    const std::int32_t ground = JSONUtil::getInt(m_currentLevelMapConfig, {"groundType"});
    return m_art.frame(getPathTextureName(std::to_string(ground)));
}

// Reads the current level map's config, which must be set first. The piece keeps a pointer to the
// record, so the JSON has to outlive it.
std::shared_ptr<ActMapPiece> ActMapPieceMap::makePiece(const rapidjson::Value& record)
{
    const std::string code = JSONUtil::getStr(&record, {"actMapCode"});
    return std::make_shared<ActMapPiece>(&record, JSONUtil::getInt(m_currentLevelMapConfig, {"groundType"}),
                                         m_model.isBonusAtOnce(code), m_art);
}

// Must run before m_lastPiece moves on to the new piece; the very first piece has no predecessor
// and gets no dots.
void ActMapPieceMap::addDots(const ActMapPiece& piece, const std::shared_ptr<scene::Texture>& texture, bool onFloor)
{
    if (!m_lastPiece || !texture)
        return;
    // The dot nearer the new piece comes first: from x = 0 to x = 300 they lie at 200, then 100.
    // Since showPathEffect takes from the back, the one at 100 rises first and the path grows
    // forward.
    for (const double f : {1.0 / 3.0, 2.0 / 3.0}) {
        auto dot = std::make_shared<scene::Image>(texture);
        dot->setPivotX(texture->width() / 2);
        dot->setPivotY(texture->height() / 2);
        // Target positions are used because a rising piece's own y is still off its place.
        dot->setX(f * m_lastPiece->targetX() + (1 - f) * piece.targetX());
        dot->setY(f * m_lastPiece->targetY() + (1 - f) * piece.targetY());
        if (onFloor) {
            m_floor->addChild(dot);
            m_pathList.push_back(dot);
        } else {
            m_tweenPathList.push_back(dot);
        }
    }
}

void ActMapPieceMap::showPieceMap(const std::string& levelMapCode, const std::string& atMapCode, bool showBG)
{
    (void)showBG; // The campaign screen draws the level map's picture behind the whole map.
    // Repeating the shown code does nothing, even if the player has advanced; checkNextPath
    // extends the path instead. The code is stored before the lookup, so an unknown one also
    // counts as shown.
    if (levelMapCode == m_currentLevelMapCode)
        return;
    clearPieceMap();
    m_currentLevelMapCode = levelMapCode;
    m_currentLevelMapConfig = m_model.getLevelMapConfig(levelMapCode);
    if (!m_currentLevelMapConfig)
        return;
    m_mapWidth = JSONUtil::getInt(m_currentLevelMapConfig, {"mapWidth"});
    m_mapHeight = JSONUtil::getInt(m_currentLevelMapConfig, {"mapHeight"});
    m_bgBox->setWidth(m_mapWidth);
    m_bgBox->setHeight(m_mapHeight);
    const std::shared_ptr<scene::Texture> dots = pathTexture();
    if (const rapidjson::Value* list = actList(m_currentLevelMapConfig)) {
        for (const rapidjson::Value& record : list->GetArray()) {
            std::shared_ptr<ActMapPiece> piece = makePiece(record);
            m_floor->addChild(piece);
            m_pieceList.push_back(piece);
            m_pieceMap[piece->actMapCode()] = piece;
            addDots(*piece, dots, true);
            m_lastPiece = piece;
            // The index and m_lastPiece must both be up to date before checkNextPath reads them.
            ++m_currCreatedIndex;
            if (piece->actMapCode() == atMapCode) {
                checkNextPath(atMapCode);
                // checkNextPath has taken over from here; going on would create the following
                // stages twice. If atMapCode is not in the list, the loop places every stage.
                break;
            }
        }
    }
    // Ascending y, so pieces lower on the map are drawn over those above them. Truncation makes
    // differences below 1 count as equal.
    m_floor->sortChildren([](scene::DisplayObject& a, scene::DisplayObject& b) { return std::trunc(a.y() - b.y()); });
    // The invisible box spans the map, so the view may show the whole map and nothing beyond it.
    m_pieceViewRect = m_floor->bounds();
    // Moves the origin back by 200 and adds 400 to the size, a margin of 200 on each side, before
    // the limits below cut it to the map. With bounds from x = -20, width 1540, on a map 1500
    // wide, the result is x = 0, width 1500.
    m_pieceViewRect.x -= 200;
    m_pieceViewRect.y -= 200;
    m_pieceViewRect.width += 400;
    m_pieceViewRect.height += 400;
    m_pieceViewRect.x = std::max(m_pieceViewRect.x, 0.0);
    m_pieceViewRect.y = std::max(m_pieceViewRect.y, 0.0);
    m_pieceViewRect.width = std::min(m_pieceViewRect.width, static_cast<double>(m_mapWidth));
    m_pieceViewRect.height = std::min(m_pieceViewRect.height, static_cast<double>(m_mapHeight));
}

// Brings the path to one stage beyond atMapCode. Nothing happens if that stage already exists, or
// if the list is fully created.
void ActMapPieceMap::checkNextPath(const std::string& atMapCode)
{
    const rapidjson::Value* list = actList(m_currentLevelMapConfig);
    if (!list)
        return;
    const rapidjson::Value* levelMap = m_model.getLevelConfigByActMapCode(atMapCode);
    // A stage of no level map is nowhere to go: asking the screen to move there would come straight back.
    if (!levelMap)
        return;
    if (levelMap != m_currentLevelMapConfig) {
        if (m_screen.checkActMap)
            m_screen.checkActMap();
        return;
    }
    const std::int32_t total = sizeOf(list);
    if (m_currCreatedIndex >= total - 1)
        return;
    const std::int32_t i = m_model.getActMapIndex(atMapCode);
    if (i < m_currCreatedIndex)
        return;
    // With piece 3 the last created and the player at 5, n is 3: pieces 4, 5 and 6 are made.
    const std::int32_t n = i + 1 - m_currCreatedIndex;
    if (n < 1)
        return;
    // An unfinished reveal must be completed before m_lastPiece is replaced, as its piece may not
    // be on the floor yet.
    finishReveal();
    m_isCreatePath = true;
    const std::shared_ptr<scene::Texture> dots = pathTexture();
    for (std::int32_t k = 0; k < n && m_currCreatedIndex < total - 1; ++k) {
        const rapidjson::Value& record = (*list)[static_cast<rapidjson::SizeType>(m_currCreatedIndex + 1)];
        std::shared_ptr<ActMapPiece> piece = makePiece(record);
        // The second condition covers a list that ends before n pieces are made. Just this final
        // piece is held back to rise; those before it go straight onto the floor with their dots.
        const bool last = k == n - 1 || m_currCreatedIndex + 1 == total - 1;
        if (!last) {
            m_floor->addChild(piece);
            m_pieceList.push_back(piece);
            m_pieceMap[piece->actMapCode()] = piece;
        }
        addDots(*piece, dots, !last);
        m_lastPiece = piece;
        ++m_currCreatedIndex;
    }
    if (n > 1 && m_screen.putRoleOnPlayerStage)
        m_screen.putRoleOnPlayerStage();
    if (m_effPassDoor) {
        m_effPassDoor->removeFromParent(true);
        m_effPassDoor.reset();
    }
    showPathEffect();
}

// Each call handles one dot or, when none is left, the piece. Two dots and the piece take 0.9 s
// together.
void ActMapPieceMap::showPathEffect()
{
    if (!m_tweenPathList.empty()) {
        std::shared_ptr<scene::Image> dot = m_tweenPathList.back();
        m_tweenPathList.pop_back();
        const double restY = dot->y();
        dot->setY(restY + ActMapPiece::RISE);
        m_floor->addChild(dot);
        m_pathList.push_back(dot);
        stopTween(m_pathTween);
        // Dot and rest height are remembered so that finishReveal can put it in place if the tween
        // is cut short.
        m_risingDot = dot;
        m_risingDotY = restY;
        // Without a juggler the calls nest directly and the whole reveal is over before this one
        // returns.
        if (!m_art.juggler) {
            dot->setY(restY);
            showPathEffect();
            return;
        }
        m_pathTween = std::make_shared<scene::Tween>(std::static_pointer_cast<scene::DisplayObject>(dot), DOT_TIME,
                                                     scene::Transitions::EASE_OUT_BACK);
        m_pathTween->animate("y", restY);
        m_pathTween->setOnComplete([this] {
            m_pathTween.reset();
            m_risingDot.reset();
            showPathEffect();
        });
        m_art.juggler->add(m_pathTween);
        return;
    }
    if (!m_lastPiece)
        return;
    // The piece enters the list and the map only now, so until its dots have risen the lookups do
    // not find it.
    m_pieceList.push_back(m_lastPiece);
    m_pieceMap[m_lastPiece->actMapCode()] = m_lastPiece;
    m_floor->addChild(m_lastPiece);
    // Set before showOutEffect, which may call it at once when there is no juggler.
    m_lastPiece->outComplete = [this] { onPathComplete(); };
    // The last stage of the level map carries the looping door effect, inside the piece, so it
    // rises with it.
    if (m_currCreatedIndex == sizeOf(actList(m_currentLevelMapConfig)) - 1 && m_art.effect)
        m_effPassDoor = m_art.effect(PASS_DOOR_EFFECT, -1, m_pieceList.back().get());
    m_lastPiece->showOutEffect();
}

// Places what is still waiting at its rest position. The piece's callback is removed, so the
// screen's revealed is not called for a reveal ended this way.
void ActMapPieceMap::finishReveal()
{
    if (!m_isCreatePath)
        return;
    stopTween(m_pathTween);
    if (m_risingDot)
        m_risingDot->setY(m_risingDotY);
    m_risingDot.reset();
    while (!m_tweenPathList.empty()) {
        std::shared_ptr<scene::Image> dot = m_tweenPathList.back();
        m_tweenPathList.pop_back();
        m_floor->addChild(dot);
        m_pathList.push_back(dot);
    }
    // Absence from the map means its dots were still rising and it has not been added to the
    // floor.
    if (m_lastPiece && !m_pieceMap.contains(m_lastPiece->actMapCode())) {
        m_pieceList.push_back(m_lastPiece);
        m_pieceMap[m_lastPiece->actMapCode()] = m_lastPiece;
        m_floor->addChild(m_lastPiece);
    }
    if (m_lastPiece) {
        m_lastPiece->outComplete = nullptr;
        m_lastPiece->settle();
    }
    m_isCreatePath = false;
}

// The flag is cleared first, so the screen already sees the reveal as over when it is called.
void ActMapPieceMap::onPathComplete()
{
    m_isCreatePath = false;
    if (m_screen.revealed)
        m_screen.revealed();
}

// Index 2 marks pieces 0 to 2 as passed and clears the rest; -1 clears all. A piece still waiting
// for its dots is not in the list and is left as it is.
void ActMapPieceMap::setPassedActMapIndex(std::int32_t index)
{
    for (std::size_t i = 0; i < m_pieceList.size(); ++i)
        m_pieceList[i]->setIsPassed(static_cast<std::int32_t>(i) <= index);
}

// The map keeps ownership: clearPieceMap drops its pieces, so the pointer should not be held
// across it.
ActMapPiece* ActMapPieceMap::getPieceByActMapCode(const std::string& code) const
{
    const auto found = m_pieceMap.find(code);
    return found == m_pieceMap.end() ? nullptr : found->second.get();
}

ActMapPiece* ActMapPieceMap::getPieceByActMapIndex(std::int32_t index) const
{
    if (index < 0 || index >= static_cast<std::int32_t>(m_pieceList.size()))
        return nullptr;
    return m_pieceList[static_cast<std::size_t>(index)].get();
}

void ActMapPieceMap::addRoleToMap(const std::shared_ptr<game::GameRole>& role, std::int32_t atPieceIndex,
                                  bool toFriendLayer)
{
    if (!role)
        return;
    // The walker takes no touches, leaving drags to the map.
    role->setTouchable(false);
    role->addToJuggler(m_art.juggler);
    (toFriendLayer ? m_friendLayer : m_roleLayer)->addChild(role);
    // The default index -1 finds no piece and leaves the role's position as it was.
    if (ActMapPiece* piece = getPieceByActMapIndex(atPieceIndex)) {
        role->setX(piece->x());
        role->setY(piece->y());
    }
    // A role without an id is shown but not recorded, so removeRoleById cannot find it.
    if (!role->id().empty())
        m_roleMap[role->id()] = role;
}

void ActMapPieceMap::removeRoleById(const std::string& roleId)
{
    const auto found = m_roleMap.find(roleId);
    if (found == m_roleMap.end())
        return;
    // A reference of its own keeps the role alive after the entry is erased.
    std::shared_ptr<game::GameRole> role = found->second;
    m_roleMap.erase(found);
    role->removeFromParent(false);
    role->destroy();
}

game::GameRole* ActMapPieceMap::getRoleById(const std::string& roleId) const
{
    const auto found = m_roleMap.find(roleId);
    return found == m_roleMap.end() ? nullptr : found->second.get();
}

// For a view 1152 wide over 0 to 1500, vx = 900 gives pivot 324, while vx = 300 gives -276 and is
// held at 0. A smooth move needs the map to be owned by a shared_ptr.
void ActMapPieceMap::setViewCenter(std::int32_t vx, std::int32_t vy, bool smooth)
{
    const scene::Rectangle& r = m_pieceViewRect;
    const double px = std::trunc(std::max(r.x, std::min(r.right() - m_sceneWidth, std::trunc(vx - m_sceneWidth / 2))));
    const double py =
        std::trunc(std::max(r.y, std::min(r.bottom() - m_sceneHeight, std::trunc(vy - m_sceneHeight / 2))));
    stopTween(m_viewPortTween);
    if (!smooth || !m_art.juggler) {
        setPivotX(px);
        setPivotY(py);
        return;
    }
    m_viewPortTween = std::make_shared<scene::Tween>(std::static_pointer_cast<scene::DisplayObject>(shared_from_this()),
                                                     VIEW_TIME, scene::Transitions::EASE_OUT);
    m_viewPortTween->animate("pivotX", px);
    m_viewPortTween->animate("pivotY", py);
    m_art.juggler->add(m_viewPortTween);
}

// Returns the path to its empty state; the walkers and the role stay on their layers.
void ActMapPieceMap::clearPieceMap()
{
    stopTween(m_viewPortTween);
    stopTween(m_pathTween);
    // The rising dot is also in m_pathList and leaves the floor with the others below.
    m_risingDot.reset();
    for (const auto& piece : m_pieceList)
        piece->dispose();
    // A last piece still waiting for its dots is in neither container and is disposed here. The
    // test needs m_pieceMap before it is cleared.
    if (m_lastPiece && !m_pieceMap.contains(m_lastPiece->actMapCode()))
        m_lastPiece->dispose();
    for (const auto& dot : m_pathList)
        dot->removeFromParent(true);
    m_pieceList.clear();
    m_pieceMap.clear();
    m_pathList.clear();
    // These dots were not yet on the floor, so dropping them is enough.
    m_tweenPathList.clear();
    m_currentLevelMapConfig = nullptr;
    m_lastPiece.reset();
    // An empty code lets showPieceMap build the same level map again.
    m_currentLevelMapCode.clear();
    m_mapWidth = 0;
    m_mapHeight = 0;
    // The next piece created raises this to 0, its index in the list.
    m_currCreatedIndex = -1;
    m_isCreatePath = false;
    if (m_effPassDoor) {
        m_effPassDoor->removeFromParent(true);
        m_effPassDoor.reset();
    }
}

} // namespace kv::world
