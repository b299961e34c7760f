/*
 * Compiles a vertex and a fragment body behind one shared prefix and links them into a GL program
 * that the object owns. build() swaps the new id in only after a successful link, so a failed
 * rebuild leaves the earlier program in use. Apart from prefix(), these functions need the GL
 * context current, and so does the destructor when it holds a program.
 */
#include "engine/render/shader_program.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace eng {
namespace {

std::string info_log(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an object with no log gives an empty string and not a read past
    // the end.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum kind, const std::string& source, std::string* error) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = info_log(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// GLSL wants #version ahead of everything else, so the defines follow it. GLES fragment shaders
// have no default float precision and would not compile without the precision lines.
std::string ShaderProgram::prefix(bool gles, const std::string& defines) {
    std::string out = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                           : "#version 330 core\n";
    return out + defines;
}

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

bool ShaderProgram::build(const std::string& name, const std::string& prefix,
                          const char* vertex_body, const char* fragment_body, std::string* error) {
    std::string why;
    const GLuint vs = compile(GL_VERTEX_SHADER, prefix + vertex_body, &why);
    if (!vs) {
        if (error) *error = "shader " + name + " (vertex): " + why;
        return false;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, prefix + fragment_body, &why);
    if (!fs) {
        glDeleteShader(vs);
        if (error) *error = "shader " + name + " (fragment): " + why;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL keeps an attached shader alive until its program goes, so deleting both here leaves the
    // failure path below only the program to free.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = "shader " + name + " (link): " + info_log(program, true);
        glDeleteProgram(program);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

// Asks the driver on each call; -1 for a name that is not an active uniform, which glUniform calls
// silently ignore.
int ShaderProgram::uniform(const char* name) const {
    return glGetUniformLocation(id_, name);
}

void ShaderProgram::use() const {
    glUseProgram(id_);
}

}  // namespace eng
