#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace engine {

// A linked GLES 2 shader program with the engine's fixed attribute slots. It compiles on first use and again after
// a lost context, so holders never see a dead program.
class Program : public Object {
public:
    enum Attribute : unsigned { kPosition = 0, kColor = 1, kTexCoord = 2 };

    static Ref<Program> create(std::string name, std::string vertexSource, std::string fragmentSource);
    // The vertex program of the built-in position-texture-colour program, for programs that only change the
    // fragment stage (it passes v_color and v_texCoord on).
    static const char* positionTextureColorVertexSource();

    // Makes the program current; false when it failed to build (logged once).
    bool use();
    // Sets the model-view-projection uniform from the matrix stack.
    void setUniformsForBuiltins();
    void setMatrix(const glm::mat4& modelViewProjection);
    void setUniformColor(const Color4F& color);
    void setPointSize(float size);
    void setAlphaThreshold(float threshold);
    const std::string& name() const { return name_; }
    uint32_t id() const { return id_; }

    Program(std::string name, std::string vertexSource, std::string fragmentSource);
    ~Program() override;

private:
    bool build();

    std::string name_, vertexSource_, fragmentSource_;
    uint32_t id_ = 0;
    unsigned generation_ = 0;
    bool failed_ = false;
    int mvp_ = -1, texture_ = -1, color_ = -1, pointSize_ = -1, alpha_ = -1;
    // The uniforms last sent, so that a draw which changes nothing sends nothing; unset after a build.
    std::optional<glm::mat4> sentMatrix_;
    std::optional<Color4F> sentColor_;
};

// The engine's programs by name. The built-in ones exist from the start; others can be added.
class ProgramCache {
public:
    static constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";
    static constexpr const char* kPositionTextureColorGray = "ShaderPositionTextureColorGray";
    static constexpr const char* kPositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
    static constexpr const char* kPositionColor = "ShaderPositionColor";
    static constexpr const char* kPositionUColor = "ShaderPositionUColor";

    static ProgramCache& instance();
    // Null, with a log line, for an unknown name.
    Program* programForKey(std::string_view name) const;
    void addProgram(Program* program);
    // Rebuilds every program on next use; the director calls this after a lost context.
    void reloadAll();

private:
    ProgramCache();
    std::vector<Ref<Program>> programs_;
};

}  // namespace engine
