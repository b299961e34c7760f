// A perspective camera looking along its transform's forward (+z), in the engine's left-handed
// frame: x right, y up on screen. It draws into the letterboxed game area of the screen; screen
// points are in pixels with the origin at the bottom-left of the screen.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/component_of.h"

namespace eng {

template <class T>
class FieldList;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 point_at(float distance) const { return origin + direction * distance; }
};

struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class Camera : public ComponentOf<Camera> {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // The first enabled camera (in the order they were enabled) on an active object tagged
    // "MainCamera"; nullptr when there is none.
    static Camera* main();

    float field_of_view() const { return field_of_view_; }
    // Vertical, in degrees; kept within (0, 180).
    void set_field_of_view(float degrees);
    float near_clip_plane() const { return near_; }
    float far_clip_plane() const { return far_; }
    // Refused (logged) unless 0 < near < far.
    void set_clip_planes(float near_plane, float far_plane);
    const glm::vec4& clear_color() const { return clear_color_; }
    void set_clear_color(const glm::vec4& c) { clear_color_ = c; }

    // Meshes nearer than this fade (near_fade.h); a chase camera keeps it just short of what it
    // follows, so that nothing between them hides it. World units; 0, the default, fades
    // nothing.
    float fade_clear_from() const { return fade_clear_from_; }
    void set_fade_clear_from(float distance);

    // The letterboxed game area of the current screen.
    PixelRect pixel_rect() const;
    float aspect() const;

    // World to camera space: the camera at the origin looking along +z, scale ignored.
    glm::mat4 view_matrix() const;
    // Camera space to clip space, depth -1..1 (GL).
    glm::mat4 projection_matrix() const;

    // x, y in screen pixels; z the distance in front of the camera along its forward (negative
    // behind it).
    glm::vec3 world_to_screen_point(const glm::vec3& world) const;
    // The ray from the near plane through a screen pixel.
    Ray screen_point_to_ray(glm::vec2 screen) const;

    // Document values skip the setters: bad ones are replaced (logged) here.
    void awake() override;
    void on_enable() override;
    void on_disable() override;

    static void describe(FieldList<Camera>& f);

private:
    static constexpr float DEFAULT_FOV = 60.0f;    // degrees
    static constexpr float DEFAULT_NEAR = 0.3f;    // world units
    static constexpr float DEFAULT_FAR = 1000.0f;  // world units

    float field_of_view_ = DEFAULT_FOV;  // vertical
    float near_ = DEFAULT_NEAR;
    float far_ = DEFAULT_FAR;
    glm::vec4 clear_color_{0.19f, 0.30f, 0.47f, 1.0f};
    float fade_clear_from_ = 0.0f;
};

}  // namespace eng
