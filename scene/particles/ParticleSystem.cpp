/*
 * Runs a pool of particles from birth to draw call. Particle objects, vertex data and indices are
 * parallel arrays addressed by slot, and raiseCapacity grows them together before the GPU buffers
 * are made again. On each advanceTime the living slots are aged first, then emit turns idle slots
 * into living ones, and the quads of those newborn are written last. The render method uploads the
 * quads of the living slots and issues a single draw. The constructor makes neither slots nor
 * program, so init has to follow it. After a context change the program and buffers are rebuilt
 * from the data kept here.
 */
#include "scene/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "base/Environment.h"
#include "base/Errors.h"
#include "base/Numbers.h"
#include "scene/core/QuadBuffers.h"
#include "scene/core/RenderSupport.h"
#include "scene/core/ShaderPrograms.h"
#include "scene/textures/Texture.h"
#include "scene/utils/MatrixUtil.h"
#include "scene_events/Event.h"
#include "scene_events/geom/Matrix3D.h"

namespace kv::scene {
namespace {

// Counted in floats, so one slot takes 4 * kStride of them and slot n starts at float n * 4 *
// kStride.
constexpr int kStride = VertexData::ELEMENTS_PER_VERTEX;

struct BlendFactorName {
    std::string_view name;
    platform::BlendFactor factor;
};
constexpr BlendFactorName kBlendFactors[] = {
    {"zero", platform::BlendFactor::ZERO},
    {"one", platform::BlendFactor::ONE},
    {"sourceAlpha", platform::BlendFactor::SOURCE_ALPHA},
    {"sourceColor", platform::BlendFactor::SOURCE_COLOR},
    {"oneMinusSourceAlpha", platform::BlendFactor::ONE_MINUS_SOURCE_ALPHA},
    {"oneMinusSourceColor", platform::BlendFactor::ONE_MINUS_SOURCE_COLOR},
    {"destinationAlpha", platform::BlendFactor::DESTINATION_ALPHA},
    {"destinationColor", platform::BlendFactor::DESTINATION_COLOR},
    {"oneMinusDestinationAlpha", platform::BlendFactor::ONE_MINUS_DESTINATION_ALPHA},
    {"oneMinusDestinationColor", platform::BlendFactor::ONE_MINUS_DESTINATION_COLOR},
};

// The emission loop must end: a rate that is zero, negative, NaN or infinite emits nothing.
bool validRate(double rate) { return rate > 0.0 && std::isfinite(rate); }

// One particle's four vertices with the texture's coordinates for its corners.
VertexData textureQuad(Texture& texture)
{
    // Corner order is left top, right top, left bottom, right bottom. writeQuad stores positions
    // in the same order, so changing one without the other would twist the image.
    VertexData quad(4, false);
    quad.setTexCoords(0, 0.0, 0.0);
    quad.setTexCoords(1, 1.0, 0.0);
    quad.setTexCoords(2, 0.0, 1.0);
    quad.setTexCoords(3, 1.0, 1.0);
    texture.adjustVertexData(quad, 0, 4);
    return quad;
}

// Rounds of the emission loop that may fail to make a particle living (no lifetime) before the rest of the
// frame's clock is run down at once; keeps a huge rate from stalling the frame.
constexpr std::int64_t kMaxIdleRounds = 4 * ParticleSystem::MAX_CAPACITY;

} // namespace

// Only stores settings; slots and program wait for init, when virtual calls reach a derived class.
// m_premultipliedAlpha has to be set before the source factor, because an empty source name
// derives its default from it.
ParticleSystem::ParticleSystem(std::shared_ptr<Texture> texture, double emissionRate, std::int32_t initialCapacity,
                               std::int32_t maxCapacity, std::string_view blendFactorSource,
                               std::string_view blendFactorDest)
    : m_initialCapacity(initialCapacity)
    , m_vertexData(0, false)
{
    if (!texture)
        throw base::ArgumentError("texture must not be null");
    m_texture = std::move(texture);
    m_premultipliedAlpha = m_texture->premultipliedAlpha();
    m_emissionRate = emissionRate;
    // The upper limit also keeps indices within 16 bits: 8192 slots have 32768 vertices, so the
    // highest index is 32767.
    m_maxCapacity = std::clamp(maxCapacity, 0, MAX_CAPACITY);
    ParticleSystem::setBlendFactorDestination(blendFactorDest);
    ParticleSystem::setBlendFactorSource(blendFactorSource);
}

ParticleSystem::~ParticleSystem()
{
    if (RenderHost* host = m_listenerHost.host())
        host->removeEventListenersOf(this);
    destroyBuffers();
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(std::shared_ptr<Texture> texture, double emissionRate,
                                                       std::int32_t initialCapacity, std::int32_t maxCapacity,
                                                       std::string_view blendFactorSource,
                                                       std::string_view blendFactorDest)
{
    return make<ParticleSystem>(std::move(texture), emissionRate, initialCapacity, maxCapacity, blendFactorSource,
                                blendFactorDest);
}

void ParticleSystem::init()
{
    if (m_initialized)
        return;
    m_initialized = true;
    // Throws MissingContextError when there is no context. Since the listener is registered last,
    // a failure here or in raiseCapacity leaves none behind.
    createProgram();
    raiseCapacity(m_initialCapacity);
    listenForContexts();
}

void ParticleSystem::listenForContexts()
{
    if (RenderHost* host = RenderHost::current()) {
        // A plain listener removed by the destructor and dispose, so the host never keeps the system alive.
        host->addEventListener(Event::CONTEXT3D_CREATE, this, &ParticleSystem::onContextCreated);
        m_listenerHost.attach(host);
    }
}

void ParticleSystem::dispose()
{
    if (RenderHost* host = m_listenerHost.host())
        host->removeEventListenersOf(this);
    m_listenerHost.reset();
    destroyBuffers();
    DisplayObject::dispose();
}

// Raising by 0 adds no slots but still reaches createBuffers, which uploads the kept vertex data
// to the new context. Living particles therefore carry on where they were.
void ParticleSystem::onContextCreated()
{
    createProgram();
    raiseCapacity(0);
}

std::unique_ptr<Particle> ParticleSystem::createParticle() { return std::make_unique<Particle>(); }

// Slots are reused, so whatever is not set here keeps the value of the slot's previous particle.
// Alpha and scale are set by the advanceParticle call that follows each birth.
void ParticleSystem::initParticle(Particle& particle)
{
    particle.x = m_emitterX;
    particle.y = m_emitterY;
    particle.currentTime = 0;
    particle.totalTime = 1;
    particle.color = static_cast<std::uint32_t>(base::Environment::random() * 0xFFFFFF);
}

// Alpha and scale come from the age before this step. With currentTime 0.25 and totalTime 1 they
// become 0.75 and 0.25, and only then does the age grow; a newborn starts opaque at scale 0. The
// division needs a totalTime above 0, which emit checks before calling.
void ParticleSystem::advanceParticle(Particle& particle, double passedTime)
{
    particle.y += passedTime * 250;
    particle.alpha = 1.0 - particle.currentTime / particle.totalTime;
    particle.scale = 1.0 - particle.alpha;
    particle.currentTime += passedTime;
}

// Swapping through base references would exchange only the Particle part of a derived object, so
// both types must be exactly Particle. On false, settleLiving swaps the slots' pointers instead. A
// derived class with its own particle type can override this to keep the in-place swap.
bool ParticleSystem::swapParticleStates(Particle& first, Particle& second)
{
    if (typeid(first) != typeid(Particle) || typeid(second) != typeid(Particle))
        return false;
    std::swap(first, second);
    return true;
}

// The sum is taken in 64 bits so a large byAmount cannot overflow. With 128 slots, a limit of 200
// and byAmount 128 the result is 200; with the limit lowered to 100 it stays 128.
void ParticleSystem::raiseCapacity(std::int32_t byAmount)
{
    const std::int32_t oldCapacity = capacity();
    const std::int64_t wanted = std::min<std::int64_t>(m_maxCapacity, std::int64_t{oldCapacity} + byAmount);
    // Never below the slots already made: a lowered maxCapacity must not leave buffers smaller than the
    // particles they draw.
    const auto newCapacity = static_cast<std::int32_t>(std::max<std::int64_t>(wanted, oldCapacity));
    // Checked before anything grows, so a throw here leaves the slots as they were.
    RenderHost* host = RenderHost::current();
    if (!host || !host->context())
        throw base::MissingContextError();

    if (newCapacity > oldCapacity) {
        const VertexData quad = textureQuad(*m_texture);
        // capacity() is computed from the vertex count and changes with this line, which is why
        // the loop below uses the saved oldCapacity. The raw reference and pointers into it are
        // taken only after the resize, which may move the storage.
        m_vertexData.setNumVertices(newCapacity * 4);
        std::vector<float>& raw = m_vertexData.rawData();
        m_particles.reserve(static_cast<std::size_t>(newCapacity));
        m_indices.resize(static_cast<std::size_t>(newCapacity) * 6);
        // Each new slot starts as a copy of the template quad. This is what gives it texture
        // coordinates, since writeQuad later overwrites position and colour only.
        for (std::int32_t i = oldCapacity; i < newCapacity; ++i) {
            m_particles.push_back(createParticle());
            std::memcpy(raw.data() + static_cast<std::size_t>(i) * 4 * kStride, quad.rawData().data(),
                        sizeof(float) * 4 * kStride);
        }
        QuadBuffers::writeQuadIndices(m_indices, oldCapacity, newCapacity);
    }
    // Runs even when nothing grew; onContextCreated relies on that.
    createBuffers();
}

// The old buffers go first, so an early return leaves m_bufferCapacity at 0 and render draws
// nothing. The new capacity is recorded only after creation and upload have finished.
void ParticleSystem::createBuffers()
{
    destroyBuffers();
    RenderHost* host = RenderHost::current();
    const std::int32_t slots = capacity();
    // While the context is lost the buffers wait for the next context (render or "context3DCreate").
    if (slots == 0 || !host || !host->contextValid())
        return;
    platform::GpuContext& context = *host->context();
    m_buffers.create(*host, slots * 4, kStride, m_indices);
    context.uploadVertexBuffer(m_buffers.vertexBuffer(), m_vertexData.rawData(), 0, slots * 4);
    m_bufferCapacity = slots;
}

void ParticleSystem::destroyBuffers()
{
    m_buffers.destroy();
    m_bufferCapacity = 0;
}

// Replaces the remaining emission time rather than adding to it. A rate of exactly 0 makes the
// call do nothing.
void ParticleSystem::start(double duration)
{
    if (m_emissionRate != 0)
        m_emissionTime = duration;
}

// Without clearParticles the living particles age on, and the death of the last one dispatches
// "complete".
void ParticleSystem::stop(bool clearParticles)
{
    m_emissionTime = 0;
    if (clearParticles)
        clear();
}

void ParticleSystem::clear() { m_numParticles = 0; }

bool ParticleSystem::isEmitting() const { return m_emissionTime > 0 && validRate(m_emissionRate); }

// Living particles above a lowered limit are not removed; emit and populate add none until enough
// of them have died.
void ParticleSystem::setMaxCapacity(std::int32_t value) { m_maxCapacity = std::clamp(value, 0, MAX_CAPACITY); }

// On an unknown name `result` is left untouched, so the setters can pass their member directly and
// keep the old factor when they throw.
bool ParticleSystem::toBlendFactor(std::string_view name, platform::BlendFactor& result)
{
    for (const BlendFactorName& entry : kBlendFactors) {
        if (entry.name == name) {
            result = entry.factor;
            return true;
        }
    }
    return false;
}

void ParticleSystem::setBlendFactorSource(std::string_view value)
{
    if (value.empty()) {
        m_blendFactorSourceGiven = false;
        updateDefaultBlendFactorSource();
        return;
    }
    if (!toBlendFactor(value, m_sourceFactor))
        throw base::ArgumentError("Invalid blend factor: " + std::string(value));
    // Name and flag change only after the lookup succeeded, so a rejected name leaves the whole
    // previous setting in force.
    m_blendFactorSource = value;
    m_blendFactorSourceGiven = true;
}

void ParticleSystem::setBlendFactorDestination(std::string_view value)
{
    if (value.empty())
        value = "oneMinusSourceAlpha";
    if (!toBlendFactor(value, m_destinationFactor))
        throw base::ArgumentError("Invalid blend factor: " + std::string(value));
    m_blendFactorDestination = value;
}

void ParticleSystem::updateDefaultBlendFactorSource()
{
    // Premultiplied colours already contain their alpha, and multiplying by it again would darken
    // translucent parts.
    m_blendFactorSource = m_premultipliedAlpha ? "one" : "sourceAlpha";
    toBlendFactor(m_blendFactorSource, m_sourceFactor);
}

void ParticleSystem::setTexture(std::shared_ptr<Texture> value)
{
    if (!value)
        throw base::ArgumentError("texture must not be null");
    m_texture = std::move(value);
    // A factor derived from the old texture's alpha convention would draw the new one wrongly.
    m_premultipliedAlpha = m_texture->premultipliedAlpha();
    if (!m_blendFactorSourceGiven)
        updateDefaultBlendFactorSource();
    adjustTexCoords(0, capacity());
    // Texture format and mipmapping go into both the program name and the sampler state, so a new
    // texture needs both worked out again.
    createProgram();
}

// Covers slots from fromSlot up to but not including toSlot. Only the two coordinate floats of
// each vertex are copied, so living particles keep their position and colour.
void ParticleSystem::adjustTexCoords(std::int32_t fromSlot, std::int32_t toSlot)
{
    if (fromSlot >= toSlot)
        return;
    const VertexData quad = textureQuad(*m_texture);
    const std::vector<float>& source = quad.rawData();
    std::vector<float>& raw = m_vertexData.rawData();
    for (std::int32_t slot = fromSlot; slot < toSlot; ++slot) {
        for (int k = 0; k < 4; ++k) {
            const std::size_t from = static_cast<std::size_t>(k) * kStride + VertexData::TEXCOORD_OFFSET;
            const std::size_t to = (static_cast<std::size_t>(slot) * 4 + k) * kStride + VertexData::TEXCOORD_OFFSET;
            raw[to] = source[from];
            raw[to + 1] = source[from + 1];
        }
    }
    // Idle slots go up only when they become living, so the buffer must get them all once now.
    if (platform::GpuContext* context = m_buffers.sameContext())
        context->uploadVertexBuffer(m_buffers.vertexBuffer(), raw, 0, m_bufferCapacity * 4);
}

void ParticleSystem::createProgram()
{
    const Texture& texture = *m_texture;
    m_programName = "ext.ParticleSystem.";
    m_programName += texture.format();
    m_programName += '/';
    // The check is needed because front() on an empty string is undefined. With "bilinear" and a
    // mipmapped texture the name ends in "/b+mm".
    if (!m_smoothing.empty())
        m_programName += m_smoothing.front();
    if (texture.mipMapping())
        m_programName += "+mm";
    m_sampler = RenderSupport::samplerStateFromLookupFlags(
        RenderSupport::getTextureLookupFlags(texture.format(), texture.mipMapping(), false, m_smoothing));
    // Cleared before the context checks, so that a throw or early return leaves no handle from an
    // older context; render skips drawing while the program is empty.
    m_program = {};
    m_programHost.reset();
    RenderHost* host = RenderHost::current();
    if (!host || !host->context())
        throw base::MissingContextError();
    if (!host->contextValid())
        return; // made when the next context arrives
    // The quads' tinted program under a name of the particle system's own, read as its sampler says.
    m_program = ShaderPrograms::namedProgram(*host, m_programName, ShaderPrograms::tintedImageVertexShader(),
                                             ShaderPrograms::tintedImageFragmentShader());
    m_programHost.attach(host);
}

// The lambda keeps advanceParticle a virtual call, so a derived class that overrides only that
// method is still aged correctly.
std::int32_t ParticleSystem::ageParticles(double passedTime)
{
    return ageParticlesWith(passedTime, [this](Particle& particle, double time) { advanceParticle(particle, time); });
}

// Called from settleLiving in the middle of the ageing walk, so a listener may start or populate
// the system while that loop is still running.
void ParticleSystem::dispatchComplete() { dispatchEventWith(Event::COMPLETE); }

double ParticleSystem::textureWidth() const { return m_texture->width(); }

double ParticleSystem::textureHeight() const { return m_texture->height(); }

void ParticleSystem::advanceTime(double passedTime)
{
    const double textureWidth = m_texture->width();
    const double textureHeight = m_texture->height();
    // Ageing comes before emission because emit already advances each newborn by its share of the
    // frame. If 3 of 100 particles die, 97 slots are walked; 5 births then fill slots 97 to 101,
    // and only those are written below.
    const std::int32_t i = ageParticles(passedTime);
    // A "complete" listener may have added particles; they are written with the newborn.
    const std::int32_t written = std::min(i, m_numParticles);

    if (m_emissionTime > 0) {
        emit(passedTime);
        // The unlimited value is recognised by exact comparison and never counted down. Any other
        // time stops at exactly 0, the value settleLiving tests before dispatching "complete".
        if (m_emissionTime != EMIT_UNTIL_STOPPED)
            m_emissionTime = std::max(0.0, m_emissionTime - passedTime);
    }
    for (std::int32_t slot = written; slot < m_numParticles; ++slot)
        writeQuad(slot, *m_particles[static_cast<std::size_t>(slot)], textureWidth, textureHeight);
}

void ParticleSystem::emit(double passedTime)
{
    if (!validRate(m_emissionRate))
        return;
    const double interval = 1.0 / m_emissionRate;
    m_frameTime += passedTime;
    if (!std::isfinite(m_frameTime)) {
        m_frameTime = 0; // a broken frame time must not stall or stop emission for good
        return;
    }
    std::int64_t idleRounds = 0;
    while (m_frameTime > 0) {
        // Running down leaves the clock where the loop would have: 0.25 at an interval of 0.1
        // takes off three intervals and ends near -0.05. Without it the backlog would burst out as
        // soon as slots became free.
        if (m_numParticles >= m_maxCapacity || idleRounds >= kMaxIdleRounds) {
            // Nothing more can be born in this frame: run the rest of the clock down at once.
            m_frameTime -= std::ceil(m_frameTime / interval) * interval;
            // Rounding in the division can leave a tiny positive rest, which one more interval
            // removes.
            if (m_frameTime > 0)
                m_frameTime -= interval;
            break;
        }
        // Doubles the slots, with 1 as the step from an empty pool. The limit check above
        // guarantees room for at least one more slot, so the access below stays in range.
        if (m_numParticles == capacity())
            raiseCapacity(std::max(capacity(), 1));
        Particle& particle = *m_particles[static_cast<std::size_t>(m_numParticles)];
        initParticle(particle);
        // An initParticle override may give no lifetime. The slot then stays idle and is tried
        // again next round, while the clock still moves on.
        if (particle.totalTime > 0) {
            advanceParticle(particle, m_frameTime);
            ++m_numParticles;
        } else {
            ++idleRounds;
        }
        m_frameTime -= interval;
    }
}

void ParticleSystem::populate(std::int32_t count)
{
    count = std::min(count, m_maxCapacity - m_numParticles);
    if (count <= 0)
        return;
    // Adds just the missing slots instead of doubling, since the number needed is known.
    if (m_numParticles + count > capacity())
        raiseCapacity(m_numParticles + count - capacity());
    // raiseCapacity is virtual and may add fewer slots than asked for, so the count is fitted to
    // what really exists.
    count = std::min(count, capacity() - m_numParticles);
    for (std::int32_t i = 0; i < count; ++i) {
        Particle& particle = *m_particles[static_cast<std::size_t>(m_numParticles + i)];
        initParticle(particle);
        // The random age spreads the particles over their lives, as if emission had been running
        // for a while. Their quads are not written here; the next advanceTime does that.
        advanceParticle(particle, base::Environment::random() * particle.totalTime);
    }
    m_numParticles += count;
}

void ParticleSystem::getBounds(const DisplayObject* targetSpace, Rectangle& resultRect) const
{
    Point origin{0, 0};
    if (targetSpace != this)
        origin = MatrixUtil::transformCoords(getTransformationMatrix(targetSpace), 0, 0);
    resultRect = Rectangle{origin.x, origin.y, 0, 0};
}

void ParticleSystem::render(RenderSupport& support, double parentAlpha)
{
    if (m_numParticles == 0)
        return;
    // Quads batched so far belong beneath the particles, so they must be drawn before this draw
    // call.
    support.finishQuadBatch();
    support.raiseDrawCount();

    const double alpha = parentAlpha * this->alpha();
    const auto a = static_cast<float>(alpha);
    // With premultiplied alpha the colours have to fade along with alpha. A combined alpha of 0.25
    // gives [0.25, 0.25, 0.25, 0.25], otherwise [1, 1, 1, 0.25].
    const float renderAlpha[4] = {m_premultipliedAlpha ? a : 1.0f, m_premultipliedAlpha ? a : 1.0f,
                                  m_premultipliedAlpha ? a : 1.0f, a};
    RenderHost* host = RenderHost::current();
    if (!host || !host->context())
        throw base::MissingContextError();
    if (!host->contextValid())
        return;
    // Made on a context that is gone, or on another host: make them again before drawing.
    if (!m_programHost.sameContext() || m_programHost.host() != host)
        createProgram();
    if (!m_buffers.madeOn(host))
        createBuffers();
    // Buffers may hold fewer slots than are living, or none if they could not be made, so the draw
    // is limited to what they cover.
    const std::int32_t drawn = std::min(m_numParticles, m_bufferCapacity);
    if (drawn == 0 || !m_program)
        return;

    platform::GpuContext& context = *host->context();
    // Only the drawn slots are uploaded after this. Idle slots can be left out, because they are
    // sent once they become living.
    context.orphanVertexBuffer(m_buffers.vertexBuffer());
    const std::vector<float>& raw = m_vertexData.rawData();
    context.uploadVertexBuffer(m_buffers.vertexBuffer(),
                               std::span<const float>(raw.data(), static_cast<std::size_t>(drawn) * 4 * kStride), 0,
                               drawn * 4);

    const Matrix3D& mvp = support.mvpMatrix3D();
    float rows[16];
    // Flattened row by row, so element [1, 3] lands at index 7 and each vertex constant receives
    // one matrix row.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            rows[row * 4 + column] = static_cast<float>(mvp.at(row, column));
    }
    context.setBlendFactors(m_sourceFactor, m_destinationFactor);
    context.setTexture(m_texture->base(), m_sampler);
    context.setProgram(m_program);
    // The tinted program's inputs: vc[0] the alpha vector, vc[1..4] the matrix rows.
    context.setVertexConstants(0, renderAlpha, 1);
    context.setVertexConstants(1, rows, 4);
    const platform::VertexBufferHandle vertexBuffer = m_buffers.vertexBuffer();
    context.setVertexAttribute(0, vertexBuffer, VertexData::POSITION_OFFSET, platform::VertexFormat::Float2);
    context.setVertexAttribute(1, vertexBuffer, VertexData::COLOR_OFFSET, platform::VertexFormat::Float4);
    context.setVertexAttribute(2, vertexBuffer, VertexData::TEXCOORD_OFFSET, platform::VertexFormat::Float2);
    // Two triangles per quad: 100 particles make 200 triangles from 600 indices. Living slots are
    // contiguous from 0, so one range covers them all.
    context.drawTriangles(m_buffers.indexBuffer(), 0, drawn * 2);
    // Texture and attributes are unbound so that later draws do not inherit this system's state.
    context.setTexture({}, {});
    context.clearVertexAttribute(2);
    context.clearVertexAttribute(1);
    context.clearVertexAttribute(0);
}

} // namespace kv::scene
