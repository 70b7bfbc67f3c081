#pragma once
// The quad field the renderer benchmark draws, and its two drawers: the engine (one quad command
// per sprite, queued, sorted, batched and drawn by a Renderer) and a raw OpenGL ES 2.0 loop that
// uploads the same quads into one vertex buffer and draws them with as few calls as 16-bit
// indices allow. Shared with the test that checks both draw the same pixels.

#include "engine/foundation/BlendFunc.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Mat4.h"
#include "engine/foundation/VertexTypes.h"
#include "engine/rendering/GLCalls.h"
#include "engine/rendering/GLProgramState.h"
#include "engine/rendering/GLStateCache.h"
#include "engine/rendering/ProgramKeys.h"
#include "engine/rendering/QuadCommand.h"
#include "engine/rendering/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace benchquads {

/// Sprites of one pixel each, so that the software rasteriser's fill cost stays small beside the
/// cost of submitting them. Every sprite is the same local quad placed by its own translation,
/// on a grid over the frame (wrapping once the frame is full), each with its own opaque colour.
struct QuadField {
    engine::V3F_C4B_T2F_Quad localQuad;
    std::vector<engine::Mat4> transforms;
    std::vector<engine::V3F_C4B_T2F_Quad> quads;  // each sprite's own quad, in its local space

    /// The same quads in frame space, as a hand-written loop would keep them.
    std::vector<engine::V3F_C4B_T2F_Quad> worldQuads() const {
        std::vector<engine::V3F_C4B_T2F_Quad> world = quads;
        for (std::size_t i = 0; i < world.size(); ++i) {
            for (engine::V3F_C4B_T2F* vertex : {&world[i].tl, &world[i].bl, &world[i].tr, &world[i].br}) {
                vertex->vertices.x += transforms[i].m[12];
                vertex->vertices.y += transforms[i].m[13];
            }
        }
        return world;
    }
};

inline QuadField makeQuadField(int count, int frameWidth, int frameHeight) {
    QuadField field;
    field.transforms.resize(static_cast<std::size_t>(count));
    field.quads.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto channel = [i](int factor) { return static_cast<std::uint8_t>((i * factor) % 256); };
        const engine::Color4B colour(channel(37), channel(91), channel(13), 255);
        engine::V3F_C4B_T2F_Quad& quad = field.quads[static_cast<std::size_t>(i)];
        quad.tl = {engine::Vec3(0, 1, 0), colour, engine::Tex2F(0, 0)};
        quad.bl = {engine::Vec3(0, 0, 0), colour, engine::Tex2F(0, 1)};
        quad.tr = {engine::Vec3(1, 1, 0), colour, engine::Tex2F(1, 0)};
        quad.br = {engine::Vec3(1, 0, 0), colour, engine::Tex2F(1, 1)};
        const int cell = i % (frameWidth * frameHeight);
        engine::Mat4::createTranslation(static_cast<float>(cell % frameWidth), static_cast<float>(cell / frameWidth),
                                        0, &field.transforms[static_cast<std::size_t>(i)]);
    }
    return field;
}

/// A 1 x 1 opaque white texture (so the vertex colours show), made through the engine's GL layer.
inline GLuint makeWhiteTexture() {
    const std::uint8_t texel[] = {255, 255, 255, 255};
    GLuint texture = 0;
    engine::gl::glGenTextures(1, &texture);
    engine::gl::glBindTexture(GL_TEXTURE_2D, texture);
    engine::gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    engine::gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    engine::gl::glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    engine::GL::invalidateStateCache();
    return texture;
}

/// The projection of both drawers: frame pixels, origin at the bottom left.
inline engine::Mat4 pixelProjection(int frameWidth, int frameHeight) {
    engine::Mat4 projection;
    engine::Mat4::createOrthographicOffCenter(0, static_cast<float>(frameWidth), 0, static_cast<float>(frameHeight),
                                              -1024, 1024, &projection);
    return projection;
}

/// The engine's way: each sprite initialises its quad command and adds it, then one
/// `Renderer::render` sorts, batches and draws. Needs the director (for the matrices and the
/// program cache) and a current context whose capabilities the configuration knows.
class EngineDrawer {
public:
    EngineDrawer(const QuadField& field, GLuint texture, int frameWidth, int frameHeight)
        : field_(field), texture_(texture), commands_(field.quads.size()) {
        engine::GL::invalidateStateCache();
        engine::Director::getInstance()->loadMatrix(engine::Director::MatrixStackType::PROJECTION,
                                                    pixelProjection(frameWidth, frameHeight));
        state_ = engine::GLProgramState::getOrCreateWithGLProgramName(
            engine::program_keys::kPositionTextureColorNoMvp);
        renderer_ = std::make_unique<engine::Renderer>();
        renderer_->initGLView();
    }

    /// One frame: queue, sort, batch, draw. Returns the draw calls it made.
    std::uint64_t drawFrame() {
        renderer_->clearDrawStats();
        std::vector<engine::V3F_C4B_T2F_Quad>& quads = field_.quads;
        for (std::size_t i = 0; i < commands_.size(); ++i) {
            commands_[i].init(0, texture_, state_, engine::BlendFunc::ALPHA_PREMULTIPLIED, &quads[i], 1,
                              field_.transforms[i], 0);
            renderer_->addCommand(&commands_[i]);
        }
        renderer_->render();
        return renderer_->getDrawnBatches();
    }

private:
    QuadField field_;  // the sprites' own quads, which their commands point into
    GLuint texture_;
    std::vector<engine::QuadCommand> commands_;
    engine::GLProgramState* state_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

/// The hand-written way: the frame-space quads uploaded into one vertex buffer, a fixed index
/// buffer, and one glDrawElements per 16384 quads (the most 16-bit indices reach). Calls GL
/// directly, past the engine's call layer and state cache.
class RawDrawer {
public:
    RawDrawer(const QuadField& field, GLuint texture, int frameWidth, int frameHeight)
        : quads_(field.worldQuads()), texture_(texture), projection_(pixelProjection(frameWidth, frameHeight)) {
        program_ = buildProgram();
        glGenBuffers(2, buffers_);
        std::vector<GLushort> indices(kQuadsPerDraw * 6);
        for (int quad = 0; quad < kQuadsPerDraw; ++quad) {
            const GLushort first = static_cast<GLushort>(quad * 4);
            const GLushort pattern[] = {first, static_cast<GLushort>(first + 1), static_cast<GLushort>(first + 2),
                                        static_cast<GLushort>(first + 3), static_cast<GLushort>(first + 2),
                                        static_cast<GLushort>(first + 1)};
            std::copy(pattern, pattern + 6, indices.begin() + quad * 6);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                     indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    ~RawDrawer() {
        glDeleteBuffers(2, buffers_);
        glDeleteProgram(program_);
        engine::GL::invalidateStateCache();
    }
    RawDrawer(const RawDrawer&) = delete;
    RawDrawer& operator=(const RawDrawer&) = delete;

    /// One frame: state set, all quads uploaded, drawn. Returns the draw calls it made.
    std::uint64_t drawFrame() {
        glUseProgram(program_);
        glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, projection_.m);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(engine::V3F_C4B_T2F_Quad)),
                     quads_.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
        for (GLuint location : {0u, 1u, 2u}) {
            glEnableVertexAttribArray(location);
        }
        std::uint64_t draws = 0;
        const int total = static_cast<int>(quads_.size());
        for (int first = 0; first < total; first += kQuadsPerDraw) {
            // Each chunk's vertices start at its first quad, so the one index pattern serves all.
            const auto base = static_cast<std::uintptr_t>(first) * sizeof(engine::V3F_C4B_T2F_Quad);
            constexpr GLsizei stride = sizeof(engine::V3F_C4B_T2F);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base));
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(base + 12));
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + 16));
            glDrawElements(GL_TRIANGLES, std::min(kQuadsPerDraw, total - first) * 6, GL_UNSIGNED_SHORT, nullptr);
            ++draws;
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        return draws;
    }

private:
    static constexpr int kQuadsPerDraw = 16384;

    GLuint buildProgram() {
        static const char* const vertexSource = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";
        static const char* const fragmentSource = R"(
precision lowp float;
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";
        const GLuint program = glCreateProgram();
        for (const auto& [type, source] : {std::pair{GL_VERTEX_SHADER, vertexSource},
                                           std::pair{GL_FRAGMENT_SHADER, fragmentSource}}) {
            const GLuint shader = glCreateShader(static_cast<GLenum>(type));
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(program, 0, "a_position");
        glBindAttribLocation(program, 1, "a_color");
        glBindAttribLocation(program, 2, "a_texCoord");
        glLinkProgram(program);
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
        projectionLocation_ = glGetUniformLocation(program, "u_projection");
        return program;
    }

    std::vector<engine::V3F_C4B_T2F_Quad> quads_;
    GLuint texture_;
    engine::Mat4 projection_;
    GLuint program_ = 0;
    GLint projectionLocation_ = -1;
    GLuint buffers_[2] = {0, 0};
};

} // namespace benchquads
