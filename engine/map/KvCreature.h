#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/JSONUtil.h"
#include "engine/map/ISkillController.h"
#include "engine/map/KvMapObject.h"

namespace kv::scene {
class Tween;
} // namespace kv::scene

namespace kv::engine {

// A map object that fights: an id, a sex, a skill timeline started by useSkill, and the tools skills use on
// it: a cloak (model at half opacity), an alpha fade in milliseconds and a shake of the model container.
// Skill timeline, shake and fade run only from advanceTime. Create with create() (or call init() after
// std::make_shared) so the default action and the skill timeline reach the subclass.
class KvCreature : public KvMapObject {
public:
    explicit KvCreature(std::string modelId, KvTextureManager* textureManager = nullptr);
    ~KvCreature() override;
    static std::shared_ptr<KvCreature> create(std::string modelId, KvTextureManager* textureManager = nullptr);
    // The skill timeline and the looping "stand" default action.
    virtual void init();

    KvTextureManager* skillEffectTextureManager() const { return m_skillEffectTextureManager; }
    void setSkillEffectTextureManager(KvTextureManager* value) { m_skillEffectTextureManager = value; }
    std::int32_t sex() const { return m_sex; }
    const std::string& id() const { return m_id; }
    void setId(std::string value) { m_id = std::move(value); }
    ISkillController* skillController() const { return m_skillController.get(); }
    bool cloaking() const { return m_cloaking; }
    void setCloaking(bool value);
    const std::shared_ptr<scene::Tween>& alphaTween() const { return m_alphaTween; }

    virtual void die() { }
    virtual void rebirth() { }
    void faceToTarget(const KvMapObject* target);
    // An unknown code does nothing; every value reaches the timeline, a cast time of 0 included.
    void useSkill(std::string_view skillCode, KvMapObject* target = nullptr, std::int32_t singTime = 0,
                  std::int32_t castTime = 0);
    virtual void onSkillDone() { }
    // `controlObj` is the value of the skill point's key, as parsed from the skill configuration.
    virtual void onSkillControl(std::string_view /*controlName*/, const base::JsonValue& /*controlObj*/) { }
    // NaN goes to 1; an unknown transition name counts as "linear".
    void setAlphaTween(double toAlpha, std::int32_t alphaTimeMS, std::string_view trans = "linear");
    void doSnake(std::int32_t shakeTime, std::int32_t rangeX = 0, std::int32_t rangeY = 0);
    std::int32_t shakeTime() const { return m_shakeTime; }

    void advanceTime(double time) override;
    void destroy() override;

protected:
    void setSex(std::int32_t value) { m_sex = value; }

private:
    void onAlphaTweenCompleted();
    void advShake(std::int32_t time);

    std::int32_t m_sex = -1;
    bool m_cloaking = false;
    std::int32_t m_shakeTime = 0;
    std::int32_t m_shakeRangeX = 0;
    std::int32_t m_shakeRangeY = 0;
    std::unique_ptr<ISkillController> m_skillController;
    std::string m_id;
    KvTextureManager* m_skillEffectTextureManager = nullptr;
    std::shared_ptr<scene::Tween> m_alphaTween;
};

} // namespace kv::engine
