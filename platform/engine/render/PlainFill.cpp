/*
 * Draws flat-coloured rectangles and marks them in the stencil buffer with raw GL calls, outside
 * the sprite batch. Each public call that has work to do goes through ready(), which refuses
 * without rendering, flushes queued sprites and builds the shared program once per context
 * generation. drawRects() relies on that having happened. For masking, the order is
 * writeStencil(), beginStencilTest(), the drawing to be limited, then endStencilTest().
 */
#include "render/PlainFill.h"

#include <GLES2/gl2.h>

#include <glm/gtc/type_ptr.hpp>

#include "core/Log.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/QuadBatch.h"
#include "scene/Director.h"

namespace engine::plainfill {

namespace {

// The top stencil bit; clipping nodes drawn inside the test take the bits below it and keep this one in their test.
constexpr GLuint kStencilBit = 0x80;

constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
uniform mat4 u_mvp;
void main() { gl_Position = u_mvp * vec4(a_position, 0.0, 1.0); }
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform vec4 u_color;
void main() { gl_FragColor = u_color; }
)";

struct Program {
    GLuint id = 0;
    GLint position = -1;
    GLint mvp = -1;
    GLint color = -1;
    // The context the program was made in: a lost context or a new window's takes the program with it.
    unsigned generation = 0;
};

Program& program() {
    static Program p;
    return p;
}

GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        logError("[Engine]plain fill shader: %s", info);
    }
    return shader;
}

bool ready() {
    if (!Director::instance().isRenderingEnabled()) return false;
    // Sprites queued before this call are drawn first, under the fill or before the stencil changes.
    QuadBatch::instance().flush();
    Program& p = program();
    // The id alone proves nothing after a context change, because the number belongs to the old
    // context; a differing generation forces a new build without deleting the old id.
    if (p.id && p.generation == gl::contextGeneration()) return true;
    p.generation = gl::contextGeneration();
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    // An attached shader is merely marked for deletion here and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    p.position = glGetAttribLocation(p.id, "a_position");
    p.mvp = glGetUniformLocation(p.id, "u_mvp");
    p.color = glGetUniformLocation(p.id, "u_color");
    return true;
}

void drawRects(const std::vector<Rect>& rects, const Color4F& premultiplied) {
    std::vector<float> vertices;
    // Two triangles of three corners with x and y each make 12 floats, so one rectangle gives 12 /
    // 2 = 6 vertices to glDrawArrays().
    vertices.reserve(rects.size() * 12);
    for (const Rect& r : rects) {
        const float corners[12] = {r.minX(), r.minY(), r.maxX(), r.minY(), r.maxX(), r.maxY(),
                                   r.minX(), r.minY(), r.maxX(), r.maxY(), r.minX(), r.maxY()};
        vertices.insert(vertices.end(), std::begin(corners), std::end(corners));
    }
    const Program& p = program();
    glUseProgram(p.id);
    const glm::mat4 mvp = MatrixStack::instance().modelViewProjection();
    glUniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniform4f(p.color, premultiplied.r, premultiplied.g, premultiplied.b, premultiplied.a);
    // The quad layout is given up because the linker chose this attribute's slot, which may be one
    // the sprite quads use.
    gl::forgetVertexLayout();
    // With buffer 0 bound, the pointer below is read as an address in client memory, so the vector
    // must live until the draw call returns.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(static_cast<GLuint>(p.position));
    glVertexAttribPointer(static_cast<GLuint>(p.position), 2, GL_FLOAT, GL_FALSE, 0, vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 2));
    glDisableVertexAttribArray(static_cast<GLuint>(p.position));
    // The program was set behind the state tracker's back, and fillRects() set the blending that
    // way too, so what the tracker remembers no longer holds.
    gl::invalidateState();
}

}  // namespace

void fillRects(const std::vector<Rect>& rects, const Color4F& color) {
    if (rects.empty() || !ready()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // A colour of (1, 0.5, 0) at alpha 0.5 is sent as (0.5, 0.25, 0, 0.5), and half of what lies
    // beneath is added to it.
    drawRects(rects, Color4F{color.r * color.a, color.g * color.a, color.b * color.a, color.a});
}

void fillRect(const Rect& rect, const Color4F& color) { fillRects({rect}, color); }

void writeStencil(const std::vector<Rect>& rects) {
    if (!ready()) return;
    glEnable(GL_STENCIL_TEST);
    // The mask applies to glClear() as well, so the clear below resets the top bit and leaves the
    // lower seven as they were.
    glStencilMask(kStencilBit);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, kStencilBit, kStencilBit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // With no rectangles the bit stays clear everywhere, and a following stencil test lets nothing
    // through.
    if (!rects.empty()) drawRects(rects, Color4F{1, 1, 1, 1});
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glDisable(GL_STENCIL_TEST);
}

void beginStencilTest() {
    if (!ready()) return;
    glEnable(GL_STENCIL_TEST);
    // Comparing just the top bit lets a stencil value of 0x83 pass and stops 0x03, whatever the
    // lower bits hold.
    glStencilFunc(GL_EQUAL, kStencilBit, kStencilBit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void endStencilTest() {
    // ready() flushes sprites queued during the test while it is still on; disabling it first
    // would draw them unclipped.
    if (!ready()) return;
    glDisable(GL_STENCIL_TEST);
}

}  // namespace engine::plainfill
