/*
 * Turns one JSON object of emitter settings into typed fields and gives them back in two forms: a
 * full parameter set for the emitter, or one number looked up by name. Constant tables tie the key
 * names to members; copyFromConfig() and value() both search them, so a new field needs a table
 * entry as well as a member. Angles stay in degrees while stored and become radians on the way
 * out, in value() and params(). Colours are packed 32-bit words whose bytes can also be reached
 * one at a time.
 */
#include "engine/effect/particleEffect/KvParticleTimePoint.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "base/Numbers.h"

namespace kv::engine {

namespace {

double rad(double degrees) { return degrees / 180.0 * std::numbers::pi; }

// One byte of a packed colour under its own key: the member pointer picks the word, and the shift
// is the position of the byte's lowest bit.
struct Channel {
    const char* name;
    std::uint32_t KvParticleTimePoint::*word;
    int shift;
};

// Four keys share each word, so a write through one entry must leave the other three bytes alone;
// setChannel() does that masking.
constexpr Channel kChannels[] = {
    {"startColorA", &KvParticleTimePoint::startColorArgb, 24},
    {"startColorR", &KvParticleTimePoint::startColorArgb, 16},
    {"startColorG", &KvParticleTimePoint::startColorArgb, 8},
    {"startColorB", &KvParticleTimePoint::startColorArgb, 0},
    {"startColorVarianceA", &KvParticleTimePoint::startColorVarianceArgb, 24},
    {"startColorVarianceR", &KvParticleTimePoint::startColorVarianceArgb, 16},
    {"startColorVarianceG", &KvParticleTimePoint::startColorVarianceArgb, 8},
    {"startColorVarianceB", &KvParticleTimePoint::startColorVarianceArgb, 0},
    {"endColorA", &KvParticleTimePoint::endColorArgb, 24},
    {"endColorR", &KvParticleTimePoint::endColorArgb, 16},
    {"endColorG", &KvParticleTimePoint::endColorArgb, 8},
    {"endColorB", &KvParticleTimePoint::endColorArgb, 0},
    {"endColorVarianceA", &KvParticleTimePoint::endColorVarianceArgb, 24},
    {"endColorVarianceR", &KvParticleTimePoint::endColorVarianceArgb, 16},
    {"endColorVarianceG", &KvParticleTimePoint::endColorVarianceArgb, 8},
    {"endColorVarianceB", &KvParticleTimePoint::endColorVarianceArgb, 0},
};

struct IntField {
    const char* name;
    std::int32_t KvParticleTimePoint::*field;
};

// rotatePerSecond and its variance are degrees too, but this table has no unit flag, so value()
// picks them out by name. A further whole-number angle would need the same treatment there and in
// params().
constexpr IntField kInts[] = {
    {"x", &KvParticleTimePoint::x},
    {"y", &KvParticleTimePoint::y},
    {"eruptParticleCount", &KvParticleTimePoint::eruptParticleCount},
    {"emitterType", &KvParticleTimePoint::emitterType},
    {"emitterXVariance", &KvParticleTimePoint::emitterXVariance},
    {"emitterYVariance", &KvParticleTimePoint::emitterYVariance},
    {"maxNumParticles", &KvParticleTimePoint::maxNumParticles},
    {"startSize", &KvParticleTimePoint::startSize},
    {"startSizeVariance", &KvParticleTimePoint::startSizeVariance},
    {"endSize", &KvParticleTimePoint::endSize},
    {"endSizeVariance", &KvParticleTimePoint::endSizeVariance},
    {"speed", &KvParticleTimePoint::speed},
    {"speedVariance", &KvParticleTimePoint::speedVariance},
    {"gravityX", &KvParticleTimePoint::gravityX},
    {"gravityY", &KvParticleTimePoint::gravityY},
    {"radialAcceleration", &KvParticleTimePoint::radialAcceleration},
    {"radialAccelerationVariance", &KvParticleTimePoint::radialAccelerationVariance},
    {"tangentialAcceleration", &KvParticleTimePoint::tangentialAcceleration},
    {"tangentialAccelerationVariance", &KvParticleTimePoint::tangentialAccelerationVariance},
    {"maxRadius", &KvParticleTimePoint::maxRadius},
    {"maxRadiusVariance", &KvParticleTimePoint::maxRadiusVariance},
    {"minRadius", &KvParticleTimePoint::minRadius},
    {"rotatePerSecond", &KvParticleTimePoint::rotatePerSecond},
    {"rotatePerSecondVariance", &KvParticleTimePoint::rotatePerSecondVariance},
    {"atTimeMS", &KvParticleTimePoint::atTimeMS},
    {"timeLimitMS", &KvParticleTimePoint::timeLimitMS},
};

struct DoubleField {
    const char* name;
    double KvParticleTimePoint::*field;
    // Set for values that value() must convert to radians. copyFromConfig() does not look at it
    // and stores the number as read.
    bool degrees;
};

constexpr DoubleField kDoubles[] = {
    {"lifespan", &KvParticleTimePoint::lifespan, false},
    {"lifespanVariance", &KvParticleTimePoint::lifespanVariance, false},
    {"emitAngle", &KvParticleTimePoint::emitAngle, true},
    {"emitAngleVariance", &KvParticleTimePoint::emitAngleVariance, true},
    {"startRotation", &KvParticleTimePoint::startRotation, true},
    {"startRotationVariance", &KvParticleTimePoint::startRotationVariance, true},
    {"endRotation", &KvParticleTimePoint::endRotation, true},
    {"endRotationVariance", &KvParticleTimePoint::endRotationVariance, true},
};

struct WordField {
    const char* name;
    std::uint32_t KvParticleTimePoint::*field;
};

// Whole-colour keys, used for reading the config. value() does not search this table, so
// "startColorArgb" gives NaN there; colours are looked up channel by channel, since blending a
// packed word as one number would carry from one channel into the next.
constexpr WordField kWords[] = {
    {"startColorArgb", &KvParticleTimePoint::startColorArgb},
    {"startColorVarianceArgb", &KvParticleTimePoint::startColorVarianceArgb},
    {"endColorArgb", &KvParticleTimePoint::endColorArgb},
    {"endColorVarianceArgb", &KvParticleTimePoint::endColorVarianceArgb},
};

double toNumber(const base::JsonValue& v) { return base::JSONUtil::toNumber(v); }

} // namespace

void KvParticleTimePoint::setChannel(std::uint32_t& word, int shift, double v)
{
    // The channel's old byte is cleared first: OR-ing into it could only ever raise bits.
    const std::uint32_t byte = base::toUint32(v * 255) & 0xFF;
    // Example: word 0xFF000000, shift 16 and v 0.5 give 127.5, cut to 127 (0x7F), and the word
    // becomes 0xFF7F0000. v is meant to lie in 0 to 1, because only the low byte of the product is
    // kept.
    word = (word & ~(0xFFu << shift)) | (byte << shift);
}

double KvParticleTimePoint::value(std::string_view name) const
{
    // No name occurs in more than one of the three tables searched here, so their order does not
    // affect the result.
    for (const IntField& f : kInts) {
        if (name == f.name)
            return name == "rotatePerSecond" || name == "rotatePerSecondVariance" ? rad(this->*f.field)
                                                                                  : this->*f.field;
    }
    for (const DoubleField& f : kDoubles) {
        if (name == f.name)
            return f.degrees ? rad(this->*f.field) : this->*f.field;
    }
    for (const Channel& c : kChannels) {
        if (name == c.name)
            return channel(this->*c.word, c.shift);
    }
    // 0 is an ordinary value for many parameters, so it could not signal a miss. NaN compares
    // unequal even to itself; test for it with std::isnan.
    return std::numeric_limits<double>::quiet_NaN();
}

// Fields without a key in the object keep what they had: the defaults on a fresh point, or the
// earlier values when a second object is laid over the first.
void KvParticleTimePoint::copyFromConfig(const base::JsonValue* config)
{
    if (!config || !config->IsObject())
        return;
    // The order counts when an object holds both a whole colour and its channels. startColorArgb
    // 0xFF000000 followed by startColorR 1 ends as 0xFFFF0000; the other way round, the whole word
    // overwrites the channel and 0xFF000000 remains.
    for (const auto& m : config->GetObject()) {
        const std::string_view key(m.name.GetString(), m.name.GetStringLength());
        // A break leaves just the inner table loop, so this flag is what skips the remaining
        // tables once the key is found.
        bool done = false;
        for (const IntField& f : kInts) {
            if (key == f.name) {
                this->*f.field = base::toInt32(toNumber(m.value));
                done = true;
                break;
            }
        }
        if (done)
            continue;
        for (const DoubleField& f : kDoubles) {
            if (key == f.name) {
                this->*f.field = toNumber(m.value);
                done = true;
                break;
            }
        }
        if (done)
            continue;
        for (const WordField& f : kWords) {
            if (key == f.name) {
                this->*f.field = base::toUint32(toNumber(m.value));
                done = true;
                break;
            }
        }
        if (done)
            continue;
        for (const Channel& c : kChannels) {
            if (key == c.name) {
                setChannel(this->*c.word, c.shift, toNumber(m.value));
                break;
            }
        }
    }
}

// Leaves out atTimeMS and timeLimitMS, which place the point in time and are no emitter setting.
// The degree conversions must match those in value(), or the same angle would differ between the
// two ways of reading it.
KvParticleParams KvParticleTimePoint::params() const
{
    KvParticleParams p;
    p.x = x;
    p.y = y;
    p.emitterXVariance = emitterXVariance;
    p.emitterYVariance = emitterYVariance;
    p.gravityX = gravityX;
    p.gravityY = gravityY;
    p.emitterType = emitterType;
    p.maxNumParticles = maxNumParticles;
    p.lifespan = lifespan;
    p.lifespanVariance = lifespanVariance;
    p.startSize = startSize;
    p.startSizeVariance = startSizeVariance;
    p.endSize = endSize;
    p.endSizeVariance = endSizeVariance;
    p.emitAngle = rad(emitAngle);
    p.emitAngleVariance = rad(emitAngleVariance);
    p.startRotation = rad(startRotation);
    p.startRotationVariance = rad(startRotationVariance);
    p.endRotation = rad(endRotation);
    p.endRotationVariance = rad(endRotationVariance);
    p.speed = speed;
    p.speedVariance = speedVariance;
    p.radialAcceleration = radialAcceleration;
    p.radialAccelerationVariance = radialAccelerationVariance;
    p.tangentialAcceleration = tangentialAcceleration;
    p.tangentialAccelerationVariance = tangentialAccelerationVariance;
    p.maxRadius = maxRadius;
    p.maxRadiusVariance = maxRadiusVariance;
    p.minRadius = minRadius;
    p.rotatePerSecond = rad(rotatePerSecond);
    p.rotatePerSecondVariance = rad(rotatePerSecondVariance);
    // A start colour of 0 is replaced by opaque white. Any other word passes unchanged, so a
    // nearly invisible black such as 0x01000000 stays as it is.
    p.startColorArgb = startColorArgb == 0 ? 0xFFFFFFFF : startColorArgb;
    p.startColorVarianceArgb = startColorVarianceArgb;
    p.endColorArgb = endColorArgb;
    p.endColorVarianceArgb = endColorVarianceArgb;
    p.eruptParticleCount = eruptParticleCount;
    return p;
}

} // namespace kv::engine
