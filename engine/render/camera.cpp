/*
 * Keeps the list of enabled cameras and converts between world space and screen pixels.
 * on_enable() and on_disable() maintain the list that main() searches. The view matrix, the
 * projection and the pixel rectangle are worked out anew on each call, so they follow the
 * transform and the screen without any cache to refresh. world_to_screen_point() and
 * screen_point_to_ray() map through the same three, and a change to one mapping must be mirrored
 * in the other.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/platform/letterbox.h"
#include "engine/platform/log.h"
#include "engine/resources/field_list.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace eng {
namespace {

constexpr float MIN_FOV = 0.01f;   // degrees
constexpr float MAX_FOV = 179.0f;  // degrees

// Cameras in the order they were enabled; handles read empty once a camera is destroyed.
std::vector<Ref<Camera>>& enabled_cameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

}  // namespace

Camera* Camera::main() {
    auto& cameras = enabled_cameras();
    // Handles of destroyed cameras go first, because the loop below dereferences each one that is
    // left.
    std::erase_if(cameras, [](const Ref<Camera>& c) { return !c; });
    for (const Ref<Camera>& c : cameras) {
        if (c->is_active_and_enabled() && c->game_object()->compare_tag(MAIN_CAMERA_TAG)) {
            return c.get();
        }
    }
    return nullptr;
}

void Camera::describe(FieldList<Camera>& f) {
    f.add("field_of_view", &Camera::field_of_view_)
        .add("near", &Camera::near_)
        .add("far", &Camera::far_)
        .add("clear_color", &Camera::clear_color_);
}

void Camera::awake() {
    if (!std::isfinite(field_of_view_)) {
        Log::error("Camera on {0}: field of view {1} refused; {2} used", game_object()->name(),
                   field_of_view_, DEFAULT_FOV);
        field_of_view_ = DEFAULT_FOV;
    }
    // The finite test has to come before this: std::clamp would let NaN through.
    field_of_view_ = std::clamp(field_of_view_, MIN_FOV, MAX_FOV);
    // Written as a negated condition so that NaN, which fails these comparisons, is refused too.
    if (!(near_ > 0.0f && std::isfinite(far_) && far_ > near_)) {
        Log::error("Camera on {0}: clip planes {1}..{2} refused; {3}..{4} used",
                   game_object()->name(), near_, far_, DEFAULT_NEAR, DEFAULT_FAR);
        near_ = DEFAULT_NEAR;
        far_ = DEFAULT_FAR;
    }
}

void Camera::on_enable() {
    enabled_cameras().push_back(Ref<Camera>(this));
}

void Camera::on_disable() {
    // A camera enabled again joins the back of the list, so switching one off and on can change
    // which one main() returns.
    std::erase_if(enabled_cameras(),
                  [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

void Camera::set_field_of_view(float degrees) {
    if (!std::isfinite(degrees)) {
        Log::error("Camera: field of view {0} refused", degrees);
        return;
    }
    field_of_view_ = std::clamp(degrees, MIN_FOV, MAX_FOV);
}

void Camera::set_clip_planes(float near_plane, float far_plane) {
    if (!(near_plane > 0.0f && far_plane > near_plane)) {
        Log::error("Camera: clip planes {0}..{1} refused", near_plane, far_plane);
        return;
    }
    near_ = near_plane;
    far_ = far_plane;
}

void Camera::set_fade_clear_from(float distance) {
    // Negative and non-finite distances both end as 0, which turns the fade off.
    fade_clear_from_ = std::isfinite(distance) ? std::max(distance, 0.0f) : 0.0f;
}

PixelRect Camera::pixel_rect() const {
    const Letterbox::Viewport v = Letterbox::for_current_screen().gl_viewport();
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.width),
            static_cast<float>(v.height)};
}

float Camera::aspect() const {
    const PixelRect r = pixel_rect();
    // An area without height would divide by zero; 1 keeps the projection usable.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::view_matrix() const {
    const Transform* t = transform();
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projection_matrix() const {
    return glm::perspectiveLH_NO(glm::radians(field_of_view_), aspect(), near_, far_);
}

glm::vec3 Camera::world_to_screen_point(const glm::vec3& world) const {
    const glm::vec4 eye = view_matrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projection_matrix() * eye;
    const PixelRect r = pixel_rect();
    // A point in the camera plane has no projection; report the centre at depth 0.
    if (std::abs(clip.w) < 1e-12f) return {r.x + r.width * 0.5f, r.y + r.height * 0.5f, eye.z};
    // Clip w equals the distance in front of the camera, so behind it w is negative and x and y
    // come out mirrored; callers must check z. With a rectangle at x 100 and 800 wide, ndc.x 0.5
    // gives 100 + 0.75 * 800 = 700.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {r.x + (ndc.x + 1.0f) * 0.5f * r.width, r.y + (ndc.y + 1.0f) * 0.5f * r.height, eye.z};
}

Ray Camera::screen_point_to_ray(glm::vec2 screen) const {
    const PixelRect r = pixel_rect();
    // Undoes the mapping of world_to_screen_point(): x 700 in a rectangle at 100, 800 wide, gives
    // 600 / 800 * 2 - 1 = 0.5. An area without size uses its centre.
    const glm::vec2 ndc{r.width > 0.0f ? (screen.x - r.x) / r.width * 2.0f - 1.0f : 0.0f,
                        r.height > 0.0f ? (screen.y - r.y) / r.height * 2.0f - 1.0f : 0.0f};
    const glm::mat4 inv = glm::inverse(projection_matrix() * view_matrix());
    glm::vec4 near_point = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 far_point = inv * glm::vec4(ndc, 1.0f, 1.0f);
    // The inverse projection yields homogeneous points; they must be divided by w before their
    // difference is a direction.
    near_point /= near_point.w;
    far_point /= far_point.w;
    return {glm::vec3(near_point), glm::normalize(glm::vec3(far_point - near_point))};
}

}  // namespace eng
