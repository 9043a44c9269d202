#pragma once
// One linked pair of vertex and fragment shaders. Sources are written in the part of GLSL that desktop
// 3.30 and ES 3.00 share; the version line is put in front here. Uniform locations are looked up once
// and kept.
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/render/Gl.h"
#include "platform/Math.h"
#include "platform/render/Matrix4.h"

namespace grim {

class ShaderProgram {
public:
    // Compiles and links; on failure `error` says which stage and why, and the program is not valid().
    ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                  std::string& error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return program_ != 0; }
    void use() const { glUseProgram(program_); }

    // Setters for the program in use; names the shader does not have (or optimised away) are skipped.
    void set(const char* name, int value);
    void set(const char* name, float value);
    void set(const char* name, Vec2 value);
    void set(const char* name, Vec3 value);
    void set(const char* name, Color value);
    void set(const char* name, const Matrix4& value);
    void setMatrix3(const char* name, const float* columnMajor3x3);
    void setArray(const char* name, const Vec3* values, int count);
    void setArray(const char* name, const float* values, int count);

private:
    GLint location(const char* name);
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace grim
