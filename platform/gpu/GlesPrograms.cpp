/*
 * Turns shader source into linked GL programs and keeps the constants that go with them.
 * createProgram wraps the vertex source, looks for a program already linked from the same text and
 * otherwise calls linkProgram, which tries the binary cache before compiling. Handles with equal
 * sources share one GL program through a counted entry, and disposeLinked takes that count down
 * again. setProgram picks the current program; the constant setters write to its copy in memory,
 * which State::flushConstants sends to GL later. Compile and link failures leave as
 * std::runtime_error.
 */
#include "platform/gpu/GlesContextInternal.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/Log.h"

namespace kv::platform {

// The flip is added by renaming the source's own main with a macro and appending a main that calls
// it and then scales y by kv_flipY: at -1 a vertex at y 0.5 lands at -0.5, at 1 it stays.
std::string gles::wrapVertexSource(const std::string& source)
{
    std::string result;
    std::size_t body = 0;
    // GLSL wants #version ahead of everything else, so an existing one is copied out before the
    // inserted lines. With "#version 300 es" as the first line the newline sits at index 15 and
    // body becomes 16.
    if (source.rfind("#version", 0) == 0) {
        body = source.find('\n');
        body = body == std::string::npos ? source.size() : body + 1;
        result.append(source, 0, body);
    } else {
        result += "#version 300 es\n";
    }
    result += "uniform float kv_flipY;\n#define main kv_userMain\n";
    result.append(source, body, std::string::npos);
    // Without the #undef this main would be renamed as well and the shader would have no entry
    // point. The leading newline closes a last source line that lacks one, even a // comment.
    result += "\n#undef main\nvoid main() { kv_userMain(); gl_Position.y *= kv_flipY; }\n";
    return result;
}

// The caller owns the shader returned. On failure it is deleted here and the driver's log travels
// in the exception.
GLuint gles::compileShader(GLenum stage, const std::string& source)
{
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log.data());
    }
    return shader;
}

// Takes the vertex source already wrapped, since that text is both compiled and part of the cache
// key. The context must be current, and the caller owns the program returned.
GLuint GlesContext::linkProgram(const std::string& wrappedVertex, const std::string& fragmentSource)
{
    GLuint name = 0;
    // A driver that reports no binary formats has no use for stored binaries: the cache is then
    // neither read nor written.
    const bool cached = m_state->programCache && m_state->binaryFormats > 0;
    const std::string key =
        cached ? ProgramBinaryCache::key(m_state->driverIdentity, wrappedVertex, fragmentSource) : std::string();
    if (cached) {
        if (auto entry = m_state->programCache->load(key)) {
            name = glCreateProgram();
            glProgramBinary(name, entry->format, entry->binary.data(), static_cast<GLsizei>(entry->binary.size()));
            GLint loaded = 0;
            // A refused binary shows up as a failed link status, not as a return value.
            glGetProgramiv(name, GL_LINK_STATUS, &loaded);
            if (loaded) {
                ++m_state->programsLoaded;
            } else {
                // The driver refuses it (an update it cannot tell by its strings): compile and store afresh.
                logWarning("program cache: the driver refused a stored program; compiling it");
                glDeleteProgram(name);
                name = 0;
            }
        }
    }
    if (!name) {
        GLuint vertex = gles::compileShader(GL_VERTEX_SHADER, wrappedVertex);
        GLuint fragment = 0;
        try {
            fragment = gles::compileShader(GL_FRAGMENT_SHADER, fragmentSource);
        } catch (...) {
            // compileShader throws, so the vertex shader would leak if it were not deleted before
            // the exception goes on.
            glDeleteShader(vertex);
            throw;
        }
        name = glCreateProgram();
        if (cached)
            glProgramParameteri(name, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
        glAttachShader(name, vertex);
        glAttachShader(name, fragment);
        glLinkProgram(name);
        // Deleting an attached shader just marks it; GL frees it together with the program.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        GLint ok = 0;
        glGetProgramiv(name, GL_LINK_STATUS, &ok);
        if (!ok) {
            std::array<char, 2048> log{};
            glGetProgramInfoLog(name, static_cast<GLsizei>(log.size()), nullptr, log.data());
            glDeleteProgram(name);
            throw std::runtime_error(std::string("program does not link: ") + log.data());
        }
        ++m_state->programsCompiled;
        if (cached) {
            GLint length = 0;
            glGetProgramiv(name, GL_PROGRAM_BINARY_LENGTH, &length);
            if (length > 0) {
                ProgramBinaryCache::Entry entry;
                entry.binary.resize(static_cast<std::size_t>(length));
                GLenum format = 0;
                GLsizei written = 0;
                glGetProgramBinary(name, length, &written, &format, entry.binary.data());
                // The driver may write fewer bytes than it announced. If the call fails, written
                // stays 0 and the empty entry is not stored.
                entry.binary.resize(static_cast<std::size_t>(std::max<GLsizei>(written, 0)));
                entry.format = format;
                if (!entry.binary.empty())
                    m_state->programCache->store(key, entry);
            }
        }
    }
    return name;
}

ProgramHandle GlesContext::createProgram(const std::string& vertexSource, const std::string& fragmentSource)
{
    if (!m_state->makeCurrent())
        return {};
    const std::string wrappedVertex = gles::wrapVertexSource(vertexSource);
    std::string sources = wrappedVertex;
    // The separator keeps the pairs "ab" + "c" and "a" + "bc" from giving the same key.
    sources += '\0';
    sources += fragmentSource;
    State::Program program;
    if (auto shared = m_state->linked.find(sources); shared != m_state->linked.end()) {
        program.name = shared->second.name;
        ++shared->second.handles;
        program.linked = &shared->second;
    } else {
        program.name = linkProgram(wrappedVertex, fragmentSource);
        program.linked = &m_state->linked.emplace(std::move(sources), State::Linked{program.name, 1}).first->second;
    }
    GLint uniforms = 0;
    glGetProgramiv(program.name, GL_ACTIVE_UNIFORMS, &uniforms);
    for (GLint i = 0; i < uniforms; ++i) {
        char name[64] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.name, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        // GL lists an array by its first element: "vec4 vc[96]" comes back as "vc[0]" with size
        // 96, giving 384 floats below. The test of the third character keeps out longer names such
        // as "vcOffset".
        if (std::strncmp(name, "vc", 2) == 0 && (name[2] == 0 || name[2] == '['))
            program.vcSize = size;
        else if (std::strncmp(name, "fc", 2) == 0 && (name[2] == 0 || name[2] == '['))
            program.fcSize = size;
    }
    program.vcLocation = glGetUniformLocation(program.name, "vc");
    program.fcLocation = glGetUniformLocation(program.name, "fc");
    program.flipLocation = glGetUniformLocation(program.name, "kv_flipY");
    program.vc.assign(static_cast<std::size_t>(program.vcSize) * 4, 0.0f);
    program.fc.assign(static_cast<std::size_t>(program.fcSize) * 4, 0.0f);
    const GLint sampler = glGetUniformLocation(program.name, "fs0");
    program.samples = sampler >= 0;
    if (sampler >= 0) {
        // glUniform1i acts on the program in use, so this one is borrowed for the call and the
        // current one put back.
        glUseProgram(program.name);
        glUniform1i(sampler, 0);
        if (m_state->currentProgram)
            glUseProgram(m_state->currentProgram->name);
    }
    // Taken before the move below, because the failure path still needs the GL name.
    const GLuint name = program.name;
    const std::uint32_t id = m_state->programs.insert(std::move(program));
    // The insert may move the stored programs, so the current one is looked up again by its id
    // rather than trusting the old pointer.
    m_state->currentProgram = m_state->programs.find(m_state->currentProgramId);
    // Id 0 means nothing was inserted: the handle counted above is given back, which deletes the
    // GL program unless another handle shares it.
    if (!id)
        disposeLinked(name);
    return ProgramHandle{id};
}

void GlesContext::disposeProgram(ProgramHandle handle)
{
    const State::Program* program = m_state->programs.find(handle.id);
    if (!program)
        return;
    // flushConstants and the setters follow this pointer, so it must not outlive the entry.
    if (m_state->currentProgram == program) {
        m_state->currentProgram = nullptr;
        m_state->currentProgramId = 0;
    }
    const GLuint name = program->name;
    m_state->programs.erase(handle.id);
    disposeLinked(name);
}

// One handle fewer for the linked program; the last one deletes it.
void GlesContext::disposeLinked(unsigned name)
{
    // A name without an entry falls through to the delete; with handles left, the GL program stays
    // for the others.
    auto shared = std::find_if(m_state->linked.begin(), m_state->linked.end(),
                               [name](const auto& entry) { return entry.second.name == name; });
    if (shared != m_state->linked.end() && --shared->second.handles > 0)
        return;
    if (shared != m_state->linked.end())
        m_state->linked.erase(shared);
    if (m_state->makeCurrent())
        glDeleteProgram(name);
}

// An unknown or disposed handle finds no program, so program 0 is put in use and later constants
// are ignored.
void GlesContext::setProgram(ProgramHandle handle)
{
    if (!m_state->makeCurrent())
        return;
    State::Program* program = m_state->programs.find(handle.id);
    if (program == m_state->currentProgram)
        return;
    m_state->currentProgram = program;
    m_state->currentProgramId = program ? handle.id : 0;
    glUseProgram(program ? program->name : 0);
}

void GlesContext::setVertexConstants(std::int32_t firstRegister, const float* data, std::int32_t count)
{
    State::Program* p = m_state->currentProgram;
    if (!p || m_state->lost || firstRegister < 0 || count <= 0)
        return;
    // Registers past the shader's array are cut off: with vcSize 10, first register 8 and count 4,
    // n is 2 and the copy starts at float 32. A start beyond the array makes n zero or negative.
    const std::int32_t n = std::min(count, p->vcSize - firstRegister);
    if (n <= 0)
        return;
    const auto at = p->vc.begin() + firstRegister * 4;
    // By bits: -0 and 0 differ to a shader.
    if (std::memcmp(&*at, data, static_cast<std::size_t>(n) * 4 * sizeof(float)) == 0)
        return;
    std::copy(data, data + n * 4, at);
    p->dirty = true;
}

void GlesContext::setFragmentConstants(std::int32_t firstRegister, const float* data, std::int32_t count)
{
    State::Program* p = m_state->currentProgram;
    if (!p || m_state->lost || firstRegister < 0 || count <= 0)
        return;
    // Cut to fcSize as the vertex constants are to vcSize; data must still hold four floats for
    // each register kept.
    const std::int32_t n = std::min(count, p->fcSize - firstRegister);
    if (n <= 0)
        return;
    const auto at = p->fc.begin() + firstRegister * 4;
    // By bits: -0 and 0 differ to a shader.
    if (std::memcmp(&*at, data, static_cast<std::size_t>(n) * 4 * sizeof(float)) == 0)
        return;
    std::copy(data, data + n * 4, at);
    p->dirty = true;
}

} // namespace kv::platform
