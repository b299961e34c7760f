// The look of a mesh: a shader name and named colour properties ("_Color", "_TintColor").
#pragma once

#include <map>
#include <optional>
#include <string>

#include <glm/vec4.hpp>

namespace eng {

class Material {
public:
    static constexpr const char* COLOR = "_Color";
    static constexpr const char* TINT_COLOR = "_TintColor";

    Material() = default;
    explicit Material(std::string shader) : shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }
    void set_shader(std::string shader) { shader_ = std::move(shader); }

    bool has_color(const std::string& property) const { return colors_.count(property) != 0; }
    // A property never set reads white (logged), as an untextured default.
    glm::vec4 color(const std::string& property = COLOR) const;
    void set_color(const std::string& property, const glm::vec4& c) { colors_[property] = c; }
    void set_color(const glm::vec4& c) { colors_[COLOR] = c; }
    const std::map<std::string, glm::vec4>& colors() const { return colors_; }

private:
    std::string shader_ = "standard";
    std::map<std::string, glm::vec4> colors_;
};

}  // namespace eng
