// A linked GL program from one vertex and one fragment body. Bodies are written once for both
// desktop GL 3.3 core and GLES 3.0; only the version line and precision prefix differ.
#pragma once

#include <string>

namespace eng {

class ShaderProgram {
public:
    // "#version 330 core" or "#version 300 es" with default precisions, then the defines.
    static std::string prefix(bool gles, const std::string& defines = "");

    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's log in *error.
    bool build(const std::string& name, const std::string& prefix, const char* vertex_body,
               const char* fragment_body, std::string* error);
    unsigned id() const { return id_; }
    int uniform(const char* name) const;
    void use() const;

private:
    unsigned id_ = 0;
};

}  // namespace eng
