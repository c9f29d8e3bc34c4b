/*
 * Builds a particle emitter from an XML description and moves its particles. The constructor keeps
 * the text; init() parses it once into the fields, then sets blend factors, capacity and emission
 * rate before the base class initialises. initParticle draws the random values at birth and turns
 * start and end values into changes per second, which ageing multiplies by the time step. Radial
 * emitters age through advanceParticle, gravity emitters through moveByGravity and fade or, with
 * SSE2, through advanceGravityPair, which repeats their arithmetic and has to be changed together
 * with them.
 */
#include "scene/particles/EmitterParticleSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <typeinfo>

#include <pugixml.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Environment.h"
#include "base/Errors.h"
#include "platform/Log.h"
#include "scene/textures/Texture.h"

namespace kv::scene {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793;
// In seconds. The floor keeps the emission rate, budget divided by lifespan, finite: 100 particles
// give at most 10000 births per second.
constexpr double kMinLifespan = 0.01;

// Plain comparisons, because std::isspace depends on the locale and is undefined for negative char
// values.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix after white space that forms a decimal number (sign, digits, point, exponent); NaN when
// there is none.
double parseDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    const std::size_t start = i;
    bool negative = false;
    // std::from_chars accepts no leading plus, so the sign is taken off here and applied to the
    // result.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t numberStart = i;
    // Counts the digits on both sides of the point together: "5." and ".5" are numbers, while "."
    // or a lone sign gives NaN.
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return kNaN;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // Looks ahead with a second index and takes the exponent only when a digit follows, so
        // "2e" and "2em" both read as 2.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    (void)start;
    double value = 0;
    const char* first = text.data() + numberStart;
    // Bounded by the scanned prefix, so the view needs no terminating zero, and independent of the
    // locale's decimal separator.
    const auto [end, error] = std::from_chars(first, text.data() + i, value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Too large is infinite, too small is 0, as a decimal reader gives them.
        std::size_t exponent = std::string_view(first, i - numberStart).find_first_of("eE");
        // The exponent's sign tells the two range errors apart: "1e999" becomes infinite, "1e-999"
        // becomes 0. The character after the "e" exists because the scan took the exponent only
        // with digits.
        const bool tiny = exponent != std::string_view::npos && text[numberStart + exponent + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        return kNaN;
    }
    return negative ? -value : value;
}

// White space, an optional sign, then decimal digits or hexadecimal ones after "0x"; 0 when there is no number.
// Values beyond the 32-bit range saturate.
std::int32_t parseInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        // The prefix alone doesn't count as a number: "0x" with no digit after it leaves any false
        // and gives 0.
        i += 2;
    }
    std::int64_t value = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        int digit = -1;
        const char c = text[i];
        if (isDigit(c))
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        any = true;
        // Capped after each digit, so a text of any length can't overflow the 64-bit value. The
        // cap lies beyond the 32-bit range, so "-99999999999" still ends at -2147483648 in the
        // clamp below.
        value = std::min<std::int64_t>(value * base + digit, std::int64_t{1} << 32);
    }
    if (!any)
        return 0;
    value = negative ? -value : value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// A missing element or attribute gives NaN instead of failing: pugixml hands out null nodes and
// attributes, which read as text without digits. This holds for a null root too.
double decimal(const pugi::xml_node& root, const char* element, const char* attribute = "value")
{
    return parseDecimal(root.child(element).attribute(attribute).as_string());
}

// Unlike decimal, this gives 0 for a missing element, so absence can't be told from a written 0.
std::int32_t integer(const pugi::xml_node& root, const char* element)
{
    return parseInteger(root.child(element).attribute("value").as_string());
}

// Converts to radians for std::cos and std::sin: 90 gives about 1.5708. NaN passes through.
double degrees(const pugi::xml_node& root, const char* element) { return decimal(root, element) / 180.0 * kPi; }

// A missing channel becomes NaN, which ColorArgb::toRgb later packs as 0.
std::shared_ptr<ColorArgb> color(const pugi::xml_node& root, const char* element)
{
    auto result = std::make_shared<ColorArgb>();
    result->red = decimal(root, element, "red");
    result->green = decimal(root, element, "green");
    result->blue = decimal(root, element, "blue");
    result->alpha = decimal(root, element, "alpha");
    return result;
}

// Math.max-like: NaN stays NaN, so a missing lifespan still reads as "no emission".
double atLeastMinLifespan(double value) { return std::isnan(value) ? value : std::max(kMinLifespan, value); }

// True for text without any characters as well, so init skips the XML reader for it.
bool onlySpace(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return isSpace(c); });
}

// A fresh uniform random number in [-1, 1).
double rnd() { return base::Environment::random() * 2.0 - 1.0; }

} // namespace

EmitterParticleSystem::EmitterParticleSystem(std::string_view config, std::shared_ptr<Texture> texture)
    : ParticleSystem(std::move(texture), 0.0, 1, 1)
    , m_config(config.size() > MAX_CONFIG_BYTES ? std::string_view{} : config)
{
    // The initialiser list has left m_config empty in this case, so the oversized text is not
    // copied before it is refused.
    if (config.size() > MAX_CONFIG_BYTES) {
        const std::string message = "Particle emitter XML is too large: " + std::to_string(config.size()) +
                                    " bytes (at most " + std::to_string(MAX_CONFIG_BYTES) + ")";
        platform::logError("[SceneGraph] " + message);
        throw base::ArgumentError(message);
    }
}

std::shared_ptr<EmitterParticleSystem> EmitterParticleSystem::create(std::string_view config,
                                                                     std::shared_ptr<Texture> texture)
{
    return make<EmitterParticleSystem>(config, std::move(texture));
}

void EmitterParticleSystem::init()
{
    // The text is released below, so a second run would find none and overwrite the parsed values.
    if (initialized())
        return;
    pugi::xml_document document;
    // Stays a null node for a blank config; parseConfig then reads NaN for the decimals and 0 for
    // the integers.
    pugi::xml_node root;
    if (!onlySpace(m_config)) {
        // parse_default reads no DOCTYPE and expands only the five predefined entities.
        const pugi::xml_parse_result result =
            document.load_buffer(m_config.data(), m_config.size(), pugi::parse_default);
        if (!result) {
            const std::string message = std::string("Invalid particle emitter XML: ") + result.description() +
                                        " at offset " + std::to_string(result.offset);
            platform::logError("[SceneGraph] " + message);
            throw base::ArgumentError(message);
        }
        root = document.document_element();
    }
    // The nodes stay valid without the text: load_buffer works on its own copy, held by document
    // until this method returns.
    m_config.clear();
    m_config.shrink_to_fit();
    parseConfig(root);

    // A missing or negative maxParticles would otherwise give no capacity and a rate of 0 or
    // below.
    m_maxNumParticles = std::max(1, m_maxNumParticles);
    setBlendFactorSource(m_parsedBlendFactorSource);
    setBlendFactorDestination(m_parsedBlendFactorDestination);
    // The qualified calls go straight to the base class and bypass overrides, so the rate is set
    // once, below, from the finished fields.
    ParticleSystem::setMaxCapacity(m_maxNumParticles);
    m_initialCapacity = m_maxNumParticles;
    // The rate that keeps the budget filled: 200 particles living 4 seconds need 50 births per
    // second. A NaN lifespan gives a NaN rate.
    ParticleSystem::setEmissionRate(m_maxNumParticles / m_lifespan);
    ParticleSystem::init();
}

void EmitterParticleSystem::parseConfig(const pugi::xml_node& root)
{
    m_emitterXVariance = decimal(root, "sourcePositionVariance", "x");
    m_emitterYVariance = decimal(root, "sourcePositionVariance", "y");
    m_gravityX = decimal(root, "gravity", "x");
    m_gravityY = decimal(root, "gravity", "y");
    m_emitterType = integer(root, "emitterType");
    m_maxNumParticles = integer(root, "maxParticles");
    // NaN has to survive the floor so that the other spelling can be tried below. A bare
    // std::max(kMinLifespan, value) would turn it into 0.01 and hide the missing element.
    m_lifespan = atLeastMinLifespan(decimal(root, "particleLifeSpan"));
    m_lifespanVariance = decimal(root, "particleLifespanVariance");
    m_startSize = decimal(root, "startParticleSize");
    m_startSizeVariance = decimal(root, "startParticleSizeVariance");
    m_endSize = decimal(root, "finishParticleSize");
    // XML names are case-sensitive, so this spelling and the lower-case one below are different
    // elements; this one wins when both hold a number.
    m_endSizeVariance = decimal(root, "FinishParticleSizeVariance");
    m_emitAngle = degrees(root, "angle");
    m_emitAngleVariance = degrees(root, "angleVariance");
    m_startRotation = degrees(root, "rotationStart");
    m_startRotationVariance = degrees(root, "rotationStartVariance");
    m_endRotation = degrees(root, "rotationEnd");
    m_endRotationVariance = degrees(root, "rotationEndVariance");
    m_speed = decimal(root, "speed");
    m_speedVariance = decimal(root, "speedVariance");
    m_radialAcceleration = decimal(root, "radialAcceleration");
    m_radialAccelerationVariance = decimal(root, "radialAccelVariance");
    m_tangentialAcceleration = decimal(root, "tangentialAcceleration");
    m_tangentialAccelerationVariance = decimal(root, "tangentialAccelVariance");
    m_maxRadius = decimal(root, "maxRadius");
    m_maxRadiusVariance = decimal(root, "maxRadiusVariance");
    m_minRadius = decimal(root, "minRadius");
    m_rotatePerSecond = degrees(root, "rotatePerSecond");
    m_rotatePerSecondVariance = degrees(root, "rotatePerSecondVariance");
    m_startColor = color(root, "startColor");
    m_startColorVariance = color(root, "startColorVariance");
    m_endColor = color(root, "finishColor");
    m_endColorVariance = color(root, "finishColorVariance");
    // Kept in fields until init applies them. An unknown code throws here, before the base class
    // is initialised.
    m_parsedBlendFactorSource = getBlendFunc(integer(root, "blendFuncSource"));
    m_parsedBlendFactorDestination = getBlendFunc(integer(root, "blendFuncDestination"));

    // Spellings that other editions of the format use.
    if (std::isnan(m_endSizeVariance))
        m_endSizeVariance = decimal(root, "finishParticleSizeVariance");
    // NaN marks an element that is missing or unreadable, so the second spelling is consulted in
    // both cases.
    if (std::isnan(m_lifespan))
        m_lifespan = atLeastMinLifespan(decimal(root, "particleLifespan"));
    if (std::isnan(m_lifespanVariance))
        m_lifespanVariance = decimal(root, "particleLifeSpanVariance");
}

// The codes are OpenGL's blend factor values: "770" in the XML is 0x302, sourceAlpha. A missing
// element reads as 0 and gives "zero".
std::string EmitterParticleSystem::getBlendFunc(std::int32_t code)
{
    switch (code) {
    case 0:
        return "zero";
    case 1:
        return "one";
    case 0x300:
        return "sourceColor";
    case 0x301:
        return "oneMinusSourceColor";
    case 0x302:
        return "sourceAlpha";
    case 0x303:
        return "oneMinusSourceAlpha";
    case 0x304:
        return "destinationAlpha";
    case 0x305:
        return "oneMinusDestinationAlpha";
    case 0x306:
        return "destinationColor";
    case 0x307:
        return "oneMinusDestinationColor";
    default:
        break;
    }
    throw base::ArgumentError("unsupported blending function: " + std::to_string(code));
}

// Keeps the rate equal to budget divided by lifespan; whatever changes either of them has to call
// this afterwards.
void EmitterParticleSystem::updateEmissionRate() { setEmissionRate(m_maxNumParticles / m_lifespan); }

void EmitterParticleSystem::setMaxNumParticles(std::int32_t value)
{
    // A budget below one particle would also make the rate 0 or negative.
    setMaxCapacity(std::max(1, value));
    // Takes over the capacity the base class reports rather than the argument, so the rate fits
    // the capacity in force.
    m_maxNumParticles = maxCapacity();
    updateEmissionRate();
}

void EmitterParticleSystem::setLifespan(double value)
{
    // With a budget of 100, going from 2 to 4 seconds lowers the rate from 50 to 25 births per
    // second. Living particles keep the totalTime they drew at birth.
    m_lifespan = atLeastMinLifespan(value);
    updateEmissionRate();
}

bool EmitterParticleSystem::swapParticleStates(Particle& first, Particle& second)
{
    // The exact type is required, not just a base: swapping objects of a further derived class as
    // EmitterParticle would leave their additional fields behind.
    if (typeid(first) != typeid(EmitterParticle) || typeid(second) != typeid(EmitterParticle))
        return ParticleSystem::swapParticleStates(first, second);
    // Exchanges the contents while both objects stay at their addresses, so pointers to them
    // remain valid but see the other particle's state.
    std::swap(static_cast<EmitterParticle&>(first), static_cast<EmitterParticle&>(second));
    return true;
}

// The static_casts in initParticle and the ageing code rely on this type; an override has to
// return EmitterParticle or a class derived from it.
std::unique_ptr<Particle> EmitterParticleSystem::createParticle() { return std::make_unique<EmitterParticle>(); }

void EmitterParticleSystem::initParticle(Particle& base)
{
    auto& particle = static_cast<EmitterParticle&>(base);

    // rnd() spans -1 to 1, so a variance is the largest deviation either way: 2 with a variance of
    // 0.5 gives 1.5 to 2.5 seconds.
    const double lifespan = m_lifespan + m_lifespanVariance * rnd();
    particle.currentTime = 0.0;
    particle.totalTime = lifespan > 0.0 ? lifespan : 0.0;
    // The negated test catches NaN along with 0 and below. Such a particle gets no life and keeps
    // its other fields as they were, and the divisions by lifespan further down are not reached.
    if (!(lifespan > 0.0))
        return;

    particle.x = emitterX() + m_emitterXVariance * rnd();
    particle.y = emitterY() + m_emitterYVariance * rnd();
    // The emitter's position without the variance: the accelerations act around this point, and it
    // stays put when the emitter moves on.
    particle.startX = emitterX();
    particle.startY = emitterY();

    const double angle = m_emitAngle + m_emitAngleVariance * rnd();
    const double speed = m_speed + m_speedVariance * rnd();
    particle.velocityX = speed * std::cos(angle);
    particle.velocityY = speed * std::sin(angle);

    // The fields of both modes are filled whatever the emitter type is; the ageing code picks
    // those it needs.
    particle.emitRadius = m_maxRadius + m_maxRadiusVariance * rnd();
    // A radius of 100 over a life of 4 seconds shrinks by 25 per second; advanceParticle subtracts
    // this.
    particle.emitRadiusDelta = m_maxRadius / lifespan;
    // A separate draw, so the radial start angle is independent of the direction of flight chosen
    // above.
    particle.emitRotation = m_emitAngle + m_emitAngleVariance * rnd();
    particle.emitRotationDelta = m_rotatePerSecond + m_rotatePerSecondVariance * rnd();
    particle.radialAcceleration = m_radialAcceleration + m_radialAccelerationVariance * rnd();
    particle.tangentialAcceleration = m_tangentialAcceleration + m_tangentialAccelerationVariance * rnd();

    double startSize = m_startSize + m_startSizeVariance * rnd();
    double endSize = m_endSize + m_endSizeVariance * rnd();
    // Variance can push a size to 0 or below, which would make the particle vanish or flip; 0.1 is
    // the smallest size drawn.
    if (startSize < 0.1)
        startSize = 0.1;
    if (endSize < 0.1)
        endSize = 0.1;
    // A negative end size in the config means "same as the start". The configured value is tested,
    // since the drawn one has just been raised to 0.1, and start and end then give a scaleDelta of
    // 0.
    if (m_endSize < 0.0)
        endSize = startSize;
    const double textureWidth = texture()->width();
    // Sizes are widths and the scale is relative to the texture: 32 on a texture 64 wide is 0.5.
    // Growing to 64 within 2 seconds then adds 0.25 per second.
    particle.scale = startSize / textureWidth;
    particle.scaleDelta = (endSize - startSize) / lifespan / textureWidth;

    ColorArgb& start = particle.colorArgb;
    start = *m_startColor;
    const ColorArgb& startVariance = *m_startColorVariance;
    // A variance of 0 costs no random number, so how many are drawn per particle depends on the
    // config. The sum may leave 0 to 1; it is not clamped here, so the fade stays linear.
    if (startVariance.red != 0)
        start.red += startVariance.red * rnd();
    if (startVariance.green != 0)
        start.green += startVariance.green * rnd();
    if (startVariance.blue != 0)
        start.blue += startVariance.blue * rnd();
    if (startVariance.alpha != 0)
        start.alpha += startVariance.alpha * rnd();
    // A copy, because the variance is added to it and m_endColor serves all later particles.
    ColorArgb end = *m_endColor;
    const ColorArgb& endVariance = *m_endColorVariance;
    if (endVariance.red != 0)
        end.red += endVariance.red * rnd();
    if (endVariance.green != 0)
        end.green += endVariance.green * rnd();
    if (endVariance.blue != 0)
        end.blue += endVariance.blue * rnd();
    if (endVariance.alpha != 0)
        end.alpha += endVariance.alpha * rnd();
    ColorArgb& delta = particle.colorArgbDelta;
    // Going from alpha 1 to 0 in 2 seconds gives -0.5 per second. The packed color and the alpha
    // of the base particle are not set here; fade writes them with each step.
    delta.red = (end.red - start.red) / lifespan;
    delta.green = (end.green - start.green) / lifespan;
    delta.blue = (end.blue - start.blue) / lifespan;
    delta.alpha = (end.alpha - start.alpha) / lifespan;

    const double startRotation = m_startRotation + m_startRotationVariance * rnd();
    const double endRotation = m_endRotation + m_endRotationVariance * rnd();
    particle.rotation = startRotation;
    // The difference is taken as it stands, without wrapping at a full turn, so an end angle of
    // 720 degrees makes two whole turns.
    particle.rotationDelta = (endRotation - startRotation) / lifespan;
}

namespace {

// The motion of a gravity emitter's particle: pulled by gravity and by its accelerations around its birth point.
// Free of the system, so the ageing loop keeps gravity in registers instead of reading it again after every
// particle's stores.
inline void moveByGravity(EmitterParticle& particle, double dt, double gravityX, double gravityY)
{
    const double dx = particle.x - particle.startX;
    const double dy = particle.y - particle.startY;
    double distance = std::sqrt(dx * dx + dy * dy);
    // A particle born without position variance sits exactly on its start point, and the floor
    // avoids dividing by 0. dx and dy are 0 there, so neither acceleration acts until it has
    // moved.
    if (distance < 0.01)
        distance = 0.01;
    // One division instead of two.
    const double inverse = 1.0 / distance;
    const double radialX = dx * inverse;
    const double radialY = dy * inverse;
    // The tangential direction is the radial one turned by a right angle, (-radialY, radialX): for
    // a particle at (1, 0) from its start, a positive tangential acceleration pushes along (0, 1).
    particle.velocityX +=
        dt * (gravityX + radialX * particle.radialAcceleration - radialY * particle.tangentialAcceleration);
    particle.velocityY +=
        dt * (gravityY + radialY * particle.radialAcceleration + radialX * particle.tangentialAcceleration);
    // The position uses the velocity just updated, not the one from before the step. Swapping the
    // two would change the paths and part them from advanceGravityPair.
    particle.x += particle.velocityX * dt;
    particle.y += particle.velocityY * dt;
}

// Size, rotation and colour, the same in both modes.
inline void fade(EmitterParticle& particle, double dt)
{
    particle.scale += particle.scaleDelta * dt;
    particle.rotation += particle.rotationDelta * dt;
    ColorArgb& color = particle.colorArgb;
    const ColorArgb& delta = particle.colorArgbDelta;
    color.red += delta.red * dt;
    color.green += delta.green * dt;
    color.blue += delta.blue * dt;
    color.alpha += delta.alpha * dt;
    // Only the packed copy is clamped while the channels run on: a red of 1.2 falling by 0.5 per
    // second shows as 255 for the first 0.4 seconds and darkens after that.
    particle.color = color.toRgb();
    particle.alpha = color.alpha;
}

inline double stepOf(const Particle& particle, double passedTime)
{
    // The last step is cut to the life left: at 1.9 of 2.0 seconds, a frame of 0.25 advances the
    // particle by 0.1, so that it ends on its end values rather than past them.
    const double remaining = particle.totalTime - particle.currentTime;
    return passedTime < remaining ? passedTime : remaining;
}

#if defined(__SSE2__)
// Two particles in the lanes of one vector: the first in the low lane.
inline __m128d lanes(double first, double second) { return _mm_setr_pd(first, second); }

// The reverse of lanes: low lane to first, high lane to second.
inline void store(__m128d value, double& first, double& second)
{
    _mm_storel_pd(&first, value);
    _mm_storeh_pd(&second, value);
}

// ColorArgb::toRgb of both lanes: each channel clamped to 0 … 1 (NaN to 0), times 255, truncated.
inline __m128i channelBytes(__m128d value)
{
    // The operand order matters: _mm_max_pd returns its second operand when either is NaN, so
    // value has to come first for NaN to become 0.
    const __m128d clamped = _mm_min_pd(_mm_max_pd(value, _mm_setzero_pd()), _mm_set1_pd(1.0));
    // Truncates like the cast in channelByte, so 0.5 gives 127 here too. The two results land in
    // the lower two 32-bit lanes.
    return _mm_cvttpd_epi32(_mm_mul_pd(clamped, _mm_set1_pd(255.0)));
}

// stepOf, the gravity motion and fade of two particles at once, operation for operation as the scalar forms do
// them (so both give the same bits): the vector halves the arithmetic, the division and the root.
template <class Lanes>
Lanes advanceGravityPair(EmitterParticle& a, EmitterParticle& b, double passedTime, double gravityX, double gravityY)
{
    const __m128d current = lanes(a.currentTime, b.currentTime);
    const __m128d remaining = _mm_sub_pd(lanes(a.totalTime, b.totalTime), current);
    // passedTime < remaining ? passedTime : remaining, NaN included.
    const __m128d dt = _mm_min_pd(_mm_set1_pd(passedTime), remaining);
    store(_mm_add_pd(current, dt), a.currentTime, b.currentTime);

    // Loaded once and used both for the distance and for the new position, before anything is
    // stored back.
    const __m128d x = lanes(a.x, b.x);
    const __m128d y = lanes(a.y, b.y);
    const __m128d dx = _mm_sub_pd(x, lanes(a.startX, b.startX));
    const __m128d dy = _mm_sub_pd(y, lanes(a.startY, b.startY));
    // distance < 0.01 ? 0.01 : distance, NaN kept.
    const __m128d distance =
        _mm_max_pd(_mm_set1_pd(0.01), _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy))));
    const __m128d inverse = _mm_div_pd(_mm_set1_pd(1.0), distance);
    const __m128d radialX = _mm_mul_pd(dx, inverse);
    const __m128d radialY = _mm_mul_pd(dy, inverse);
    const __m128d radial = lanes(a.radialAcceleration, b.radialAcceleration);
    const __m128d tangential = lanes(a.tangentialAcceleration, b.tangentialAcceleration);
    // The terms are grouped exactly as in moveByGravity. Floating-point addition is not
    // associative, so another grouping could change the last bits and break the match with the
    // scalar route.
    const __m128d velocityX =
        _mm_add_pd(lanes(a.velocityX, b.velocityX),
                   _mm_mul_pd(dt, _mm_sub_pd(_mm_add_pd(_mm_set1_pd(gravityX), _mm_mul_pd(radialX, radial)),
                                             _mm_mul_pd(radialY, tangential))));
    const __m128d velocityY =
        _mm_add_pd(lanes(a.velocityY, b.velocityY),
                   _mm_mul_pd(dt, _mm_add_pd(_mm_add_pd(_mm_set1_pd(gravityY), _mm_mul_pd(radialY, radial)),
                                             _mm_mul_pd(radialX, tangential))));
    store(velocityX, a.velocityX, b.velocityX);
    store(velocityY, a.velocityY, b.velocityY);
    // The new values go back to the caller in vector form as well as into the particles, so it
    // needn't load them again. Lanes must offer x, y, scale, rotation and alpha as __m128d and the
    // three colour channels as __m128i.
    Lanes drawn;
    drawn.x = _mm_add_pd(x, _mm_mul_pd(velocityX, dt));
    drawn.y = _mm_add_pd(y, _mm_mul_pd(velocityY, dt));
    store(drawn.x, a.x, b.x);
    store(drawn.y, a.y, b.y);

    drawn.scale = _mm_add_pd(lanes(a.scale, b.scale), _mm_mul_pd(lanes(a.scaleDelta, b.scaleDelta), dt));
    store(drawn.scale, a.scale, b.scale);
    drawn.rotation = _mm_add_pd(lanes(a.rotation, b.rotation), _mm_mul_pd(lanes(a.rotationDelta, b.rotationDelta), dt));
    store(drawn.rotation, a.rotation, b.rotation);
    ColorArgb& colorA = a.colorArgb;
    ColorArgb& colorB = b.colorArgb;
    const ColorArgb& deltaA = a.colorArgbDelta;
    const ColorArgb& deltaB = b.colorArgbDelta;
    const __m128d red = _mm_add_pd(lanes(colorA.red, colorB.red), _mm_mul_pd(lanes(deltaA.red, deltaB.red), dt));
    const __m128d green =
        _mm_add_pd(lanes(colorA.green, colorB.green), _mm_mul_pd(lanes(deltaA.green, deltaB.green), dt));
    const __m128d blue = _mm_add_pd(lanes(colorA.blue, colorB.blue), _mm_mul_pd(lanes(deltaA.blue, deltaB.blue), dt));
    const __m128d alpha =
        _mm_add_pd(lanes(colorA.alpha, colorB.alpha), _mm_mul_pd(lanes(deltaA.alpha, deltaB.alpha), dt));
    store(red, colorA.red, colorB.red);
    store(green, colorA.green, colorB.green);
    store(blue, colorA.blue, colorB.blue);
    store(alpha, colorA.alpha, colorB.alpha);
    // Alpha is written twice, as fade does: into the running colour and into the value the
    // particle is drawn with.
    store(alpha, a.alpha, b.alpha);
    drawn.alpha = alpha;
    drawn.red = channelBytes(red);
    drawn.green = channelBytes(green);
    drawn.blue = channelBytes(blue);
    // Puts each lane together as 0xRRGGBB, the layout of ColorArgb::toRgb. The channel values are
    // at most 255, so they can't spill into each other.
    const __m128i rgb =
        _mm_or_si128(_mm_or_si128(_mm_slli_epi32(drawn.red, 16), _mm_slli_epi32(drawn.green, 8)), drawn.blue);
    a.color = static_cast<std::uint32_t>(_mm_cvtsi128_si32(rgb));
    // Shifting right by 4 bytes moves the second particle's 32-bit lane into the lowest place, the
    // one _mm_cvtsi128_si32 reads.
    b.color = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(rgb, 4)));
    return drawn;
}
#endif

} // namespace

void EmitterParticleSystem::advanceParticle(Particle& base, double passedTime)
{
    auto& particle = static_cast<EmitterParticle&>(base);
    const double dt = stepOf(particle, passedTime);
    particle.currentTime += dt;

    if (m_emitterType == EMITTER_TYPE_RADIAL) {
        particle.emitRotation += particle.emitRotationDelta * dt;
        particle.emitRadius -= particle.emitRadiusDelta * dt;
        // Measured from where the emitter is now, so radial particles move along with it, unlike
        // those of a gravity emitter. The minus puts a particle with rotation 0 and radius 50 at
        // 50 to the left.
        particle.x = emitterX() - std::cos(particle.emitRotation) * particle.emitRadius;
        particle.y = emitterY() - std::sin(particle.emitRotation) * particle.emitRadius;
        // Uses up the remaining life once the particle has come close enough to the centre. If
        // minRadius is missing it is NaN, the comparison is false and the particle lives its full
        // time.
        if (particle.emitRadius < m_minRadius)
            particle.currentTime = particle.totalTime;
    } else {
        moveByGravity(particle, dt, m_gravityX, m_gravityY);
    }
    fade(particle, dt);
}

// Flattened: advanceParticle is too large to be inlined on its own merits, yet its call and the spills around it
// cost a good share of each particle's time. Gravity, the common mode, runs without reading the system per
// particle.
[[gnu::flatten]] std::int32_t EmitterParticleSystem::ageParticles(double passedTime)
{
    if (m_emitterType == EMITTER_TYPE_RADIAL)
        return ageParticlesWith(passedTime, [this](Particle& particle, double time) {
            // The qualified name bypasses virtual dispatch, which lets the call be inlined; an
            // override in a derived class is not reached from this loop.
            EmitterParticleSystem::advanceParticle(particle, time);
        });
    const double gravityX = m_gravityX;
    const double gravityY = m_gravityY;
    // The same steps in the same order as the gravity branch of advanceParticle; the gravity
    // values are captured by copy, so the loop holds its own.
    auto one = [gravityX, gravityY](Particle& base, double time) {
        auto& particle = static_cast<EmitterParticle&>(base);
        const double dt = stepOf(particle, time);
        particle.currentTime += dt;
        moveByGravity(particle, dt, gravityX, gravityY);
        fade(particle, dt);
    };
#if defined(__SSE2__)
    // Both callbacks compute the same bits, so a particle's path doesn't depend on whether it was
    // advanced singly or in a pair, even if that changes from frame to frame.
    return ageParticlesInPairs(passedTime, one, [gravityX, gravityY](Particle& first, Particle& second, double time) {
        return advanceGravityPair<QuadLanes>(static_cast<EmitterParticle&>(first),
                                             static_cast<EmitterParticle&>(second), time, gravityX, gravityY);
    });
#else
    // Without SSE2 the scalar step handles all particles, with the same results.
    return ageParticlesWith(passedTime, one);
#endif
}

} // namespace kv::scene
