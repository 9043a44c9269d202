/*
 * Turns a vertex and a fragment source into a linked GL program and sends uniform values to it.
 * The constructor compiles each stage behind a shared preamble, links them, and leaves program_ at
 * 0 with a message in error if a step fails. Each setter finds its uniform through a cache of
 * locations kept by name.
 */
#include "app/render/ShaderProgram.h"

#include <vector>

namespace grim {
namespace gl {

const char* shaderPreamble() {
#if defined(GRIM_GLES)
    // ES gives fragment shaders no default precision for float or sampler2DShadow, so both are
    // declared here.
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
    return "#version 330 core\n";
#endif
}

} // namespace gl

namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 when there is no log; one zeroed char
    // at least keeps the text a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
    if (program) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(GLenum stage, std::string_view source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* parts[] = {gl::shaderPreamble(), source.data()};
    // -1 marks the preamble as zero-terminated; the source gets its length because a string_view
    // need not end in a zero. The preamble goes first, as #version must precede other code.
    const GLint lengths[] = {-1, static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                             std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    // Skipped after a vertex failure, so error still holds that stage's message.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            error = "link: " + infoLog(program_, true);
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // Shaders attached to a linked program are only marked here, and GL frees them when the
    // program is deleted.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program_) error = "shader \"" + std::string(name) + "\": " + error;
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

GLint ShaderProgram::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint loc = glGetUniformLocation(program_, name);
    // A missing name is kept too, as -1, which the glUniform calls ignore without an error.
    locations_.emplace(name, loc);
    return loc;
}

void ShaderProgram::set(const char* name, int value) { glUniform1i(location(name), value); }
void ShaderProgram::set(const char* name, float value) { glUniform1f(location(name), value); }
void ShaderProgram::set(const char* name, Vec2 v) { glUniform2f(location(name), v.x, v.y); }
void ShaderProgram::set(const char* name, Vec3 v) { glUniform3f(location(name), v.x, v.y, v.z); }
void ShaderProgram::set(const char* name, Color c) { glUniform4f(location(name), c.r, c.g, c.b, c.a); }
void ShaderProgram::set(const char* name, const Matrix4& m) { glUniformMatrix4fv(location(name), 1, GL_FALSE, m.m.data()); }
void ShaderProgram::setMatrix3(const char* name, const float* m) { glUniformMatrix3fv(location(name), 1, GL_FALSE, m); }
// Reads count * 3 floats in a row from the first x, so Vec3 must stay three packed floats.
void ShaderProgram::setArray(const char* name, const Vec3* values, int count) {
    if (count > 0) glUniform3fv(location(name), count, &values->x);
}
void ShaderProgram::setArray(const char* name, const float* values, int count) {
    if (count > 0) glUniform1fv(location(name), count, values);
}

} // namespace grim
