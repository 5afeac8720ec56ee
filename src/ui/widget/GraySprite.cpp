/*
 * Turns a picture from the texture cache into a sprite whose shader program writes luminance
 * instead of colour, and logs an OpenGL error met while that program is made and attached.
 */
#include "ui/widget/GraySprite.h"

#include "core/Log.h"
#include "render/GLState.h"
#include "render/Program.h"
#include "render/Texture.h"
#include "render/TextureCache.h"

namespace {

void logGlError(int line) {
    if (const uint32_t error = engine::gl::takeError()) {
        engine::logError("OpenGL error 0x%04X in %s %s %d\n", error, __FILE__, "initWithTexture", line);
    }
}

}  // namespace

// The three weights add up to 1, so white stays white, while pure red (1, 0, 0) gives 0.299 in
// each colour channel.
const char* GraySprite::fragmentSource() {
    return R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, 1.0);
}
)";
}

engine::Ref<GraySprite> GraySprite::create(const std::string& path) {
    engine::Texture* texture = engine::TextureCache::instance().addImage(path);
    if (!texture) return nullptr;
    engine::Ref<GraySprite> sprite = engine::make<GraySprite>();
    const engine::Size size = texture->getContentSize();
    // On failure the local reference is the one dropped, so a half-built sprite does not reach the
    // caller.
    return sprite->initWithTexture(texture, engine::Rect(0, 0, size.width, size.height)) ? sprite : nullptr;
}

bool GraySprite::initWithTexture(engine::Texture* texture, const engine::Rect& rect) {
    if (!Sprite::initWithTexture(texture, rect)) return false;
    engine::Ref<engine::Program> program =
        engine::Program::create(kProgramName, engine::Program::positionTextureColorVertexSource(), fragmentSource());
    // A GL error is logged but does not change the result. The line number tells the two checks
    // apart, since the function name in the message is fixed.
    logGlError(__LINE__);
    setShaderProgram(program);
    logGlError(__LINE__);
    return true;
}
