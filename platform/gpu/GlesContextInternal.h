#pragma once

// What the OpenGL ES context keeps between calls, shared by the files that implement GlesContext (context and
// targets, drawing, programs, textures, presenting). Only those include it.

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gpu/BlockDecodeWorker.h"
#include "platform/gpu/GlesContext.h"
#include "platform/gpu/HandleSlots.h"
#include "platform/gpu/ProgramBinaryCache.h"
#include "platform/image/BlockCompression.h"

namespace kv::platform {

namespace gles {

constexpr std::int32_t kMaxAttributes = 8;

std::string eglErrorText(const char* what);
// Renames the program's main so that a wrapper can mirror the clip position for texture targets.
std::string wrapVertexSource(const std::string& source);
// Throws std::runtime_error with the driver's log when the source does not compile.
GLuint compileShader(GLenum stage, const std::string& source);

// Texels x0 <= x < x1, y0 <= y < y1.
struct TexelRect {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

} // namespace gles

struct GlesContext::State {
    struct VertexBuffer {
        GLuint name = 0;
        std::int32_t floatsPerVertex = 0;
        std::int32_t numVertices = 0;
    };
    struct IndexBuffer {
        GLuint name = 0;
        std::int32_t numIndices = 0;
    };
    // Handles made from the same sources share one linked program, counted by its handles: a software renderer
    // compiles and keeps its own code for each program and each state it is drawn in, so names that differ only
    // by the sampler their owner asks for would each cost a set of their own.
    struct Linked {
        GLuint name = 0;
        std::int32_t handles = 0;
        // The handle whose constants and mirroring it was sent last.
        std::uint32_t constantsOf = 0;
    };
    // Constants live here and go to the GPU before a draw: a uniform array is set reliably only as a whole
    // from its first element. The linked program keeps what it was sent, so only a change is sent again (the
    // driver sets up its constants afresh at the next draw after any upload of them).
    struct Program {
        GLuint name = 0;
        GLint vcLocation = -1;
        GLint fcLocation = -1;
        GLint flipLocation = -1;
        std::int32_t vcSize = 0;
        std::int32_t fcSize = 0;
        std::vector<float> vc;
        std::vector<float> fc;
        bool dirty = true;
        // The mirroring last sent; 0 for none.
        float sentFlip = 0;
        // It reads sampler 0.
        bool samples = false;
        // Shared with the other handles of its sources, whose constants it may hold instead.
        Linked* linked = nullptr;
    };
    // What an attribute was last pointed at and whether the driver has it enabled.
    struct Attribute {
        GLuint buffer = 0;
        GLint size = 0;
        GLsizei stride = 0;
        std::uintptr_t offset = 0;
        bool enabled = false;
        // Set and not cleared since: one cleared is disabled at the next draw.
        bool wanted = false;
    };
    struct Texture {
        GLuint name = 0;
        GLuint framebuffer = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t mipLevels = 1;
        TextureFormat format = TextureFormat::BGRA;
        bool rectangle = false;
        // Storage fixed at creation; compressed textures get theirs from their first upload.
        bool immutable = true;
        // What its storage takes, by the sizes handed to the driver.
        std::size_t bytes = 0;
        // A one-level texture written only by uploads since its first whole one: outside `ink` every texel is
        // transparent black, so a changed label uploads only where its old or new pixels have any.
        bool inkKnown = false;
        gles::TexelRect ink;
        const char* tag = nullptr;
    };

    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    bool lost = false;
    // A window's surface: the default framebuffer is the back buffer and present() swaps.
    bool window = false;
    unsigned long nativeWindow = 0;
    EGLConfig config = nullptr;
    EGLSurface surface = EGL_NO_SURFACE;
    bool vsync = true;
    bool keepLastFrame = false;
    GLuint keptFramebuffer = 0;
    GLuint keptColor = 0;
    std::int32_t keptWidth = 0;
    std::int32_t keptHeight = 0;
    bool kept = false;
    std::int32_t readBacks = 0;
    // Headless, nothing paces the frames as a window's swap does: each present waits for the frame before it,
    // so a software renderer never holds more than one finished frame's work besides the one being drawn (it
    // keeps every batch of work it was handed at once, with its memory, for good).
    GLsync framePresented = nullptr;
    std::function<bool(PixelBuffer&)> overlaySource;
    PixelBuffer overlayPixels;
    // What the overlay texture holds, so an unchanged overlay is not uploaded again.
    std::vector<std::uint8_t> overlayUploaded;
    GLuint overlayProgram = 0;
    GLuint overlayTexture = 0;
    GLuint overlayVertices = 0;
    std::string renderer;
    bool s3tc = false;
    // Mesa's software renderers sample ETC2 from a decoded copy and keep the blocks beside it (five bytes a
    // pixel): decoded here, the texture holds only the four.
    bool decodeEtc2 = false;
    // Chosen once, by the first context's renderer or by the owner; a restored context keeps the choice.
    bool decodeEtc2Chosen = false;
    // Made when first asked to decode ahead.
    std::unique_ptr<BlockDecodeWorker> decodeWorker;
    std::int64_t uploadsDecodedAhead = 0;
    // Whether uploads of blocks of that format are decoded here.
    bool decodes(BlockFormat blocks) const;
    std::size_t textureBytes = 0;
    bool errorChecking = false;
    // Vendor, renderer and version: a program binary is only good for the driver that made it.
    std::string driverIdentity;
    GLint binaryFormats = 0;
    std::optional<ProgramBinaryCache> programCache;
    std::int32_t programsCompiled = 0;
    std::int32_t programsLoaded = 0;

    // The back buffer's storage is made when something is first drawn into or read from it, at the size last
    // configured: start-up configures it more than once (a placeholder size first), and each allocation of a
    // software renderer's buffer costs page faults and a clear.
    GLuint backFramebuffer = 0;
    GLuint backColor = 0;
    std::int32_t backWidth = 0;
    std::int32_t backHeight = 0;
    std::int32_t backAllocatedWidth = 0;
    std::int32_t backAllocatedHeight = 0;
    std::int32_t backAllocations = 0;

    // Looked up by every call that names an object, several times a draw.
    HandleSlots<VertexBuffer> vertexBuffers;
    HandleSlots<IndexBuffer> indexBuffers;
    HandleSlots<Program> programs;
    // Its entries outlive their handles' programs, which point at them.
    std::unordered_map<std::string, Linked> linked;
    HandleSlots<Texture> textures;
    std::array<GLuint, 12> samplers{};

    // Its handle too: a new program may move the others.
    Program* currentProgram = nullptr;
    std::uint32_t currentProgramId = 0;
    std::uint32_t renderTexture = 0;
    std::optional<ScissorRect> scissor;

    // What the driver has bound, so that a call that changes nothing is not made: the driver checks its state
    // again at the next draw after any change, even one back to what it was. Unbinding waits for a draw that
    // would see it: a batch unbinds its texture and attributes after its draw, and the next one, mostly of the
    // same texture and layout, binds them again. Only texture unit 0 is used.
    GLuint boundTexture = 0;
    GLuint boundSampler = 0;
    // The texture setTexture() asked for (0 for none), which uploads' bindings do not change.
    GLuint wantedTexture = 0;
    std::array<Attribute, gles::kMaxAttributes> attributeBindings{};
    // The buffers bound for vertices (what an attribute is next pointed at reads) and for indices.
    GLuint boundArrayBuffer = 0;
    GLuint boundIndexBuffer = 0;
    bool scissorTest = false;
    GLenum blendSource = GL_ONE;
    GLenum blendDestination = GL_ONE_MINUS_SRC_ALPHA;
    std::array<GLfloat, 4> clearColour{};
    GLfloat clearDepth = 1;
    GLint clearStencil = 0;
    // Rows of the pixels an upload reads, in pixels; 0 for the upload's width.
    GLint unpackRowLength = 0;
    // The framebuffer bound for both drawing and reading, and the view port's size: each frame names its
    // target again, mostly the one it had. kUnknownFramebuffer after a binding made for one of them alone.
    static constexpr GLuint kUnknownFramebuffer = ~GLuint{0};
    GLuint boundFramebuffer = kUnknownFramebuffer;
    std::array<GLsizei, 2> viewport{-1, -1};
    void bindFramebuffer(GLuint name);
    void setViewport(GLsizei width, GLsizei height);
    // Before the framebuffer is deleted: the driver then binds none in its place.
    void forgetFramebuffer(GLuint name);
    void bindTexture(GLuint name);
    void bindSampler(GLuint name);
    void bindArrayBuffer(GLuint name);
    void bindIndexBuffer(GLuint name);
    void setScissorTest(bool on);
    void setBlend(GLenum source, GLenum destination);
    void setUnpackRowLength(GLint pixels);
    // A texture or buffer deleted: the driver has unbound it.
    void forgetTexture(GLuint name);
    void forgetBuffer(GLuint name);
    // Before a draw: unbinds what was let go of where the draw would see it.
    void settleBindings();

    static State*& current()
    {
        // The context current on this thread, as GL itself keeps one per thread for the process.
        static State* state = nullptr;
        return state;
    }

    // Logs the driver's pending errors after `what`, while error checking is on.
    void check(const char* what) const;
    // Uploads width x height pixels of 8-bit RGBA rows `stride` pixels apart to a level of the bound texture,
    // packed first when the texture is. With `trackInk`, only what differs from the texture's known ink is
    // written and the ink is kept; otherwise the texture's ink becomes unknown.
    void uploadRgba(Texture& texture, std::int32_t level, std::int32_t width, std::int32_t height, std::int32_t stride,
                    std::span<const std::uint8_t> rgba, bool trackInk);
    // The same from a straight-alpha bitmap (transparent black past it), converted once into the texture's layout.
    void uploadBitmap(Texture& texture, std::int32_t level, std::int32_t width, std::int32_t height,
                      const BitmapData& bitmap, bool premultiply, bool trackInk);
    // What of width x height texels at `level` an upload writes, given the rectangle outside which its pixels are
    // transparent black (null: not known); keeps the texture's ink.
    gles::TexelRect uploadRegion(Texture& texture, std::int32_t level, std::int32_t width, std::int32_t height,
                                 const gles::TexelRect* fresh);
    void releaseStaging();
    std::vector<std::uint16_t> packed;
    std::vector<std::uint32_t> staging;
    // The back buffer as the driver reads it (rows from the bottom), kept between read-backs while small.
    std::vector<std::uint8_t> readRows;
    bool makeCurrent();
    bool createContext(std::string* reason);
    bool createSurface(std::string* reason);
    // Before a swap, while screenshots are wanted: the frame is copied on the GPU to stay readable.
    void keepFrame();
    // The native layer above the frame, blended on the GPU.
    void drawOverlay();
    bool makeOverlayProgram();
    void forgetObjects();
    void destroyContext();
    // Sets the size; the storage follows on first use (requireBackBuffer).
    void makeBackBuffer(std::int32_t width, std::int32_t height);
    // Makes the storage at the configured size when it is missing or of another size; true when it did.
    bool requireBackBuffer();
    // Before drawing: the back buffer, when it is the target, has its storage at the configured size.
    void prepareTarget();
    std::int32_t targetHeight() const;
    // The framebuffer applyTarget() bound for the current target.
    GLuint targetFramebuffer() const;
    void applyTarget();
    void applyScissor();
    void flushConstants();
};

} // namespace kv::platform
