/*
 * Streams quads to GL as indexed triangles. draw() has build() make the buffers when the context
 * generation has changed, sets the vertex pointers if the quad layout is not already in place,
 * then uploads and draws in chunks of at most kMaxQuads. The index buffer is the same for each
 * chunk, since each is written from the start of the vertex buffer.
 */
#include "render/QuadBuffer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "render/GL.h"
#include "render/GLState.h"
#include "render/Program.h"

namespace engine {

namespace quads {

namespace {

struct Buffers {
    GLuint vertices = 0, indices = 0;
    unsigned generation = 0;
    // Bytes of storage the vertex buffer holds; refilled in place while a batch fits.
    size_t capacity = 0;
};

Buffers& buffers() {
    static Buffers b;
    return b;
}

void build() {
    Buffers& b = buffers();
    b.generation = gl::contextGeneration();
    // The new vertex buffer has no storage yet; a capacity of 0 makes the first draw allocate it
    // before glBufferSubData() writes there.
    b.capacity = 0;
    std::vector<uint16_t> indices(kMaxQuads * 6);
    for (size_t i = 0; i < kMaxQuads; ++i) {
        const auto base = static_cast<uint16_t>(i * 4);
        // Vertices lie in memory as tl, bl, tr, br, so quad 1 has base 4 and indices 4, 5, 6 and
        // 6, 5, 7. The last quad, 16382, starts at 65528 and ends at 65531, which still fits 16
        // bits. Reordering the members of Quad would break these triangles.
        const uint16_t quad[6] = {base,
                                  static_cast<uint16_t>(base + 1),
                                  static_cast<uint16_t>(base + 2),
                                  static_cast<uint16_t>(base + 2),
                                  static_cast<uint16_t>(base + 1),
                                  static_cast<uint16_t>(base + 3)};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<std::ptrdiff_t>(i * 6));
    }
    glGenBuffers(1, &b.vertices);
    glGenBuffers(1, &b.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
}

}  // namespace

void draw(std::span<const Quad> quads) {
    if (quads.empty()) return;
    Buffers& b = buffers();
    if (b.generation != gl::contextGeneration()) build();
    if (gl::useVertexLayout(gl::kQuadLayout)) {
        // The attribute pointers below capture the buffer bound at this moment, so the binding has
        // to come first.
        glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        constexpr GLsizei stride = sizeof(QuadVertex);
        glEnableVertexAttribArray(Program::kPosition);
        glEnableVertexAttribArray(Program::kColor);
        glEnableVertexAttribArray(Program::kTexCoord);
        glVertexAttribPointer(Program::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
        // Normalised: a byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(Program::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
        glVertexAttribPointer(Program::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
    }
    // 20000 quads go out as 16383 and then 3617.
    for (size_t start = 0; start < quads.size(); start += kMaxQuads) {
        const size_t count = std::min(kMaxQuads, quads.size() - start);
        const size_t bytes = count * sizeof(Quad);
        if (bytes > b.capacity) {
            // Growth at least doubles, so slowly growing batches do not reallocate each time: with
            // room for 10 quads, a batch of 12 makes room for 20, and one of 30 for exactly 30.
            b.capacity = std::max(bytes, b.capacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.capacity), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), quads.data() + start);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
        gl::countDrawCall();
    }
}

namespace {

void vertexToWorld(const glm::mat4& m, QuadVertex& v) {
    const float x = v.x, y = v.y, z = v.z;
    v.x = m[0][0] * x + m[1][0] * y + m[2][0] * z + m[3][0];
    v.y = m[0][1] * x + m[1][1] * y + m[2][1] * z + m[3][1];
    v.z = m[0][2] * x + m[1][2] * y + m[2][2] * z + m[3][2];
}

// Whether the matrix only moves: most of what the drawing walk hands over.
bool isTranslation(const glm::mat4& m) {
    return m[0] == glm::vec4(1, 0, 0, 0) && m[1] == glm::vec4(0, 1, 0, 0) && m[2] == glm::vec4(0, 0, 1, 0);
}

}  // namespace

void toWorld(const glm::mat4& m, Quad& q) {
    if (isTranslation(m)) {
        const float dx = m[3][0], dy = m[3][1], dz = m[3][2];
        for (QuadVertex* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
            v->x += dx;
            v->y += dy;
            v->z += dz;
        }
        return;
    }
    vertexToWorld(m, q.tl);
    vertexToWorld(m, q.bl);
    vertexToWorld(m, q.tr);
    vertexToWorld(m, q.br);
}

}  // namespace quads

}  // namespace engine
