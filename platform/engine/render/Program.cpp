/*
 * Compiles, links and feeds the engine's shader programs, and keeps them in a cache by name.
 * Creating a program stores just its sources; use() builds it when its generation differs from the
 * context's, so building waits until a context is there to draw with. The setters write to
 * whichever program is current, so use() has to succeed before them. Matrix and colour are
 * remembered per program to skip repeated uploads, and build() forgets them.
 */
#include "render/Program.h"

#include <glm/gtc/type_ptr.hpp>

#include "core/Log.h"
#include "render/GL.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "scene/Director.h"

namespace engine {

namespace {

// Attribute and uniform names must match those in Program::build(); a uniform spelled otherwise
// gets location -1, and its setter then does nothing.
const char* const kVertexPositionTextureColor = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
})";

// A texture coordinate at or before -4 marks a plain-coloured vertex: bars and boxes drawn among pictures keep the
// pictures' program and texture bound, which spares a state change on every one of them.
const char* const kFragmentPositionTextureColor = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * mix(texture2D(u_texture, v_texCoord), vec4(1.0), step(v_texCoord.x, -4.0));
})";

// Luminance of the tinted texel; colours are premultiplied, so grey stays premultiplied too.
const char* const kFragmentGray = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
})";

// The test reads the texel's alpha before the tint, so a faded sprite keeps its shape. An alpha
// equal to the threshold is discarded too: at 0, fully transparent texels go and the rest stay.
const char* const kFragmentAlphaTest = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    if (c.a <= u_alphaValue) discard;
    gl_FragColor = c * v_color;
})";

const char* const kVertexPositionColor = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
})";

// Serves both the per-vertex and the uniform colour programs, since both vertex shaders hand their
// colour on as v_color.
const char* const kFragmentColor = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
})";

// One colour for the whole draw, so the vertices need positions alone; the point size matters when
// drawing GL_POINTS.
const char* const kVertexPositionUColor = R"(
attribute vec4 a_position;
uniform mat4 u_MVPMatrix;
uniform vec4 u_color;
uniform float u_pointSize;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_color = u_color;
})";

// Returns 0 on failure, which GL never gives to a valid shader, so build() can test the result
// directly.
uint32_t compile(const std::string& programName, GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char info[512] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    logError("[Engine]shader of %s does not compile: %s", programName.c_str(), info);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

Ref<Program> Program::create(std::string name, std::string vertexSource, std::string fragmentSource) {
    return make<Program>(std::move(name), std::move(vertexSource), std::move(fragmentSource));
}

const char* Program::positionTextureColorVertexSource() { return kVertexPositionTextureColor; }

Program::Program(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)), vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)) {}

Program::~Program() {
    // An id from an earlier context may now name a different program, so it is deleted only while
    // its own context is current.
    if (id_ && generation_ == gl::contextGeneration() && gl::hasContext()) glDeleteProgram(id_);
}

bool Program::build() {
    // Recorded before anything can fail, so that use() does not compile and log a broken program
    // again on each draw; the next attempt comes with a new context.
    generation_ = gl::contextGeneration();
    id_ = 0;
    // A fresh program's uniforms start at zero. If the old values were kept, setMatrix() could
    // skip an equal matrix and leave the zero one in place.
    sentMatrix_.reset();
    sentColor_.reset();
    const uint32_t vs = compile(name_, GL_VERTEX_SHADER, vertexSource_);
    const uint32_t fs = compile(name_, GL_FRAGMENT_SHADER, fragmentSource_);
    if (!vs || !fs) return false;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Slots take effect at link time, so they are bound before glLinkProgram(). Binding a name the
    // shader lacks is harmless, as with a_texCoord in the colour programs.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kColor, "a_color");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        logError("[Engine]program %s does not link", name_.c_str());
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    // A uniform the program does not use yields -1, which the setters check; this lets callers set
    // values without knowing which program they hold.
    mvp_ = glGetUniformLocation(program, "u_MVPMatrix");
    texture_ = glGetUniformLocation(program, "u_texture");
    color_ = glGetUniformLocation(program, "u_color");
    pointSize_ = glGetUniformLocation(program, "u_pointSize");
    alpha_ = glGetUniformLocation(program, "u_alphaValue");
    // glUniform1i() writes to the current program, so this one is made current first. The sampler
    // then stays on texture unit 0.
    gl::useProgram(id_);
    if (texture_ >= 0) glUniform1i(texture_, 0);
    return true;
}

bool Program::use() {
    // failed_ changes only when a build is tried, so later calls in the same context repeat the
    // last outcome without touching GL.
    if (generation_ != gl::contextGeneration()) failed_ = !build();
    if (failed_) return false;
    gl::useProgram(id_);
    return true;
}

void Program::setUniformsForBuiltins() { setMatrix(MatrixStack::instance().modelViewProjection()); }

void Program::setMatrix(const glm::mat4& modelViewProjection) {
    // The comparison is with what this program was last sent, not with what GL holds for another.
    // Calling this while a different program is current would record a matrix that never reached
    // this one.
    if (mvp_ < 0 || sentMatrix_ == modelViewProjection) return;
    sentMatrix_ = modelViewProjection;
    glUniformMatrix4fv(mvp_, 1, GL_FALSE, glm::value_ptr(modelViewProjection));
}

void Program::setUniformColor(const Color4F& color) {
    if (color_ < 0 || sentColor_ == color) return;
    sentColor_ = color;
    glUniform4f(color_, color.r, color.g, color.b, color.a);
}

void Program::setPointSize(float size) {
    // Not remembered, unlike matrix and colour: each call sends the value when the program has the
    // uniform.
    if (pointSize_ >= 0) glUniform1f(pointSize_, size);
}

void Program::setAlphaThreshold(float threshold) {
    if (alpha_ >= 0) glUniform1f(alpha_, threshold);
}

ProgramCache& ProgramCache::instance() {
    static ProgramCache cache;
    return cache;
}

ProgramCache::ProgramCache() {
    // Registered before the programs are added, so a context reload is announced to the GL state
    // for as long as the cache exists.
    Director::instance().contextReloadHooks().add([] { gl::contextLost(); });
    addProgram(Program::create(kPositionTextureColor, kVertexPositionTextureColor, kFragmentPositionTextureColor));
    addProgram(Program::create(kPositionTextureColorGray, kVertexPositionTextureColor, kFragmentGray));
    addProgram(Program::create(kPositionTextureColorAlphaTest, kVertexPositionTextureColor, kFragmentAlphaTest));
    addProgram(Program::create(kPositionColor, kVertexPositionColor, kFragmentColor));
    addProgram(Program::create(kPositionUColor, kVertexPositionUColor, kFragmentColor));
}

// The pointer is borrowed: the cache's own reference keeps the program alive, and a caller that
// stores it needs a Ref.
Program* ProgramCache::programForKey(std::string_view name) const {
    for (const auto& program : programs_) {
        if (program->name() == name) return program.get();
    }
    logError("[Engine]no shader program named %s", std::string(name).c_str());
    return nullptr;
}

void ProgramCache::addProgram(Program* program) {
    if (!program) return;
    // A program of the same name is replaced, so a name never matches two entries.
    std::erase_if(programs_, [program](const Ref<Program>& p) { return p->name() == program->name(); });
    programs_.emplace_back(program);
}

// Nothing is compiled here; each program finds the changed generation in its next use().
void ProgramCache::reloadAll() { gl::contextLost(); }

}  // namespace engine
