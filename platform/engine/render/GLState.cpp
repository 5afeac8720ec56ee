/*
 * Remembers what was last sent to GL, so that setting the same texture, program or blend again
 * costs no GL call. This holds only while changes come through these functions; invalidateState
 * and contextLost drop the memory, and the next setter then reaches GL whatever its value.
 */
#include "render/GLState.h"

#include <SDL.h>

#include "render/GL.h"

namespace engine::gl {

namespace {

// Differs from 0, so that binding texture or program 0 after a reset still reaches GL.
constexpr uint32_t kUnknown = 0xffffffffu;

struct State {
    uint32_t texture = kUnknown;
    uint32_t program = kUnknown;
    BlendFunc blend{kUnknown, kUnknown};
    bool blendEnabled = false;
    uint32_t layout = kUnknown;
    unsigned drawCalls = 0;
    unsigned generation = 1;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void bindTexture(uint32_t textureId) {
    if (state().texture == textureId) return;
    state().texture = textureId;
    // One texture is remembered, for unit 0, so that unit is selected before each bind.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureId);
}

void useProgram(uint32_t programId) {
    if (state().program == programId) return;
    state().program = programId;
    glUseProgram(programId);
}

void setBlend(const BlendFunc& blend) {
    State& s = state();
    if (!s.blendEnabled) {
        glEnable(GL_BLEND);
        s.blendEnabled = true;
    }
    if (s.blend == blend) return;
    s.blend = blend;
    glBlendFunc(blend.src, blend.dst);
}

BlendFunc currentBlend() { return state().blend; }

void invalidateState() {
    State& s = state();
    s.texture = kUnknown;
    s.program = kUnknown;
    s.blend = {kUnknown, kUnknown};
    s.blendEnabled = false;
    s.layout = kUnknown;
}

bool useVertexLayout(uint32_t layout) {
    if (state().layout == layout) return false;
    state().layout = layout;
    return true;
}

void forgetVertexLayout() { state().layout = kUnknown; }

uint32_t takeError() { return hasContext() ? glGetError() : 0; }

bool hasContext() { return SDL_GL_GetCurrentContext() != nullptr; }

unsigned drawCalls() { return state().drawCalls; }
void resetDrawCalls() { state().drawCalls = 0; }
void countDrawCall() { ++state().drawCalls; }

unsigned contextGeneration() { return state().generation; }

void contextLost() {
    ++state().generation;
    // A new context may hand out the same ids again; with the old ones still remembered, a needed
    // bind would be skipped as a repeat.
    invalidateState();
}

}  // namespace engine::gl
