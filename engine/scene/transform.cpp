/*
 * Keeps each pose relative to its parent and derives world values on demand by walking up the
 * parent chain, so no world value is cached. World setters convert into the parent's space and end
 * in the local setters, which call mark_changed to flag the whole subtree. The children and root
 * lists own the objects, so set_parent and set_sibling_index move ownership between or within
 * those lists.
 */
#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

#include "engine/platform/contract.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace eng {
namespace {

// Below this |cos(pitch)| yaw and roll share an axis; roll is then reported as 0.
constexpr float GIMBAL_EPSILON = 1e-4f;

// Brings an angle into [0, 360): -90 becomes 270 and 725 becomes 5.
float wrap_degrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;  // fmod of tiny negatives rounds up to 360
    return d;
}

}  // namespace

// The change flag and counter are not copied: the new transform starts as changed, with a count of
// 0.
Transform::Transform(const Transform& other)
    : ComponentOf<Transform>(other),
      local_position_(other.local_position_),
      local_rotation_(other.local_rotation_),
      local_scale_(other.local_scale_) {}

glm::quat Transform::euler_to_quat(const glm::vec3& degrees) {
    // With x right, y up, z forward, glm's positive rotations about each axis already give the
    // left-handed facts: yaw turns +z to +x, pitch turns +z to -y, roll turns +x to +y.
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Products act on a vector from right to left, so roll comes first and yaw last. quat_to_euler
    // decodes exactly this order; the two must change together.
    return qy * qx * qz;
}

// Multiplying out the matrix gives m(1,2) = -sin x, m(1,0) = cos x sin z, m(1,1) = cos x cos z,
// m(0,2) = sin y cos x and m(2,2) = cos y cos x, from which the angles are read. Pitch comes from
// asin, so a pitch of 100 reads back as (80, 180, 180), which is the same rotation.
glm::vec3 Transform::quat_to_euler(const glm::quat& q) {
    // m = Ry * Rx * Rz; m(row, col) read from glm's column-major storage.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&m](int row, int col) { return m[col][row]; };
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sin_x = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sin_x);
    float y = 0.0f;
    float z = 0.0f;
    // The root equals |cos x|, the common factor of both atan2 calls; near zero they would divide
    // noise by noise.
    if (std::sqrt(at(1, 0) * at(1, 0) + at(1, 1) * at(1, 1)) > GIMBAL_EPSILON) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        x = sin_x > 0.0f ? glm::half_pi<float>() : -glm::half_pi<float>();
        // With roll fixed at 0, yaw absorbs it: yaw 30, pitch 90, roll 10 reads back as (90, 20,
        // 0).
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {wrap_degrees(glm::degrees(x)), wrap_degrees(glm::degrees(y)),
            wrap_degrees(glm::degrees(z))};
}

// Recurses through all descendants because their world poses derive from this one. The setters do
// not compare values, so writing an equal value counts as a change too.
void Transform::mark_changed() {
    has_changed_ = true;
    ++change_count_;
    if (!game_object()) return;
    for (const auto& child : game_object()->children_) child->transform()->mark_changed();
}

void Transform::set_local_position(const glm::vec3& p) {
    local_position_ = p;
    mark_changed();
}

void Transform::set_local_rotation(const glm::quat& q) {
    // Kept at unit length so that the matrix built from it is a pure rotation.
    local_rotation_ = glm::normalize(q);
    mark_changed();
}

void Transform::set_local_scale(const glm::vec3& s) {
    local_scale_ = s;
    mark_changed();
}

void Transform::set_local_euler_angles(const glm::vec3& degrees) {
    set_local_rotation(euler_to_quat(degrees));
}

Transform* Transform::parent() const {
    GameObject* go = game_object();
    return go && go->parent_ ? go->parent_->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    // An object's own rotation and scale do not move its origin, so only the parent's matrix
    // applies.
    return p ? glm::vec3(p->local_to_world_matrix() * glm::vec4(local_position_, 1.0f))
             : local_position_;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * local_rotation_ : local_rotation_;
}

glm::vec3 Transform::lossy_scale() const {
    const Transform* p = parent();
    return p ? p->lossy_scale() * local_scale_ : local_scale_;
}

void Transform::set_position(const glm::vec3& p) {
    const Transform* par = parent();
    // Needs an invertible parent matrix, so no ancestor may have a scale of 0 on an axis.
    set_local_position(par ? glm::vec3(par->world_to_local_matrix() * glm::vec4(p, 1.0f)) : p);
}

void Transform::set_rotation(const glm::quat& q) {
    const Transform* par = parent();
    // World rotation is parent * local, hence local is inverse(parent) * world.
    set_local_rotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::set_euler_angles(const glm::vec3& degrees) {
    set_rotation(euler_to_quat(degrees));
}

// Scales first, then rotates, then moves. With scale 2, yaw 90 and position (5, 0, 0), the point
// (1, 0, 0) goes to (2, 0, 0), (0, 0, -2) and finally (5, 0, -2).
glm::mat4 Transform::local_matrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), local_position_);
    m *= glm::mat4_cast(local_rotation_);
    return glm::scale(m, local_scale_);
}

glm::mat4 Transform::local_to_world_matrix() const {
    const Transform* p = parent();
    return p ? p->local_to_world_matrix() * local_matrix() : local_matrix();
}

glm::mat4 Transform::world_to_local_matrix() const {
    return glm::inverse(local_to_world_matrix());
}

glm::vec3 Transform::transform_point(const glm::vec3& p) const {
    return glm::vec3(local_to_world_matrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::inverse_transform_point(const glm::vec3& p) const {
    return glm::vec3(world_to_local_matrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::transform_direction(const glm::vec3& d) const {
    // Position and scale are left out, so the vector keeps its length.
    return rotation() * d;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}

void Transform::translate(const glm::vec3& delta, Space space) {
    // A kSelf delta is turned but not scaled, so its length is in world units either way.
    set_position(position() + (space == Space::kSelf ? rotation() * delta : delta));
}

void Transform::rotate(const glm::vec3& euler_degrees, Space space) {
    const glm::quat turn = euler_to_quat(euler_degrees);
    if (space == Space::kSelf) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left to turn about the world axes.
        set_local_rotation(local_rotation_ * turn);
    } else {
        set_rotation(turn * rotation());
    }
}

void Transform::look_at(const glm::vec3& target, const glm::vec3& world_up) {
    const glm::vec3 to = target - position();
    // Too close to give a direction; the rotation stays as it is.
    if (glm::length(to) < 1e-6f) return;
    const glm::vec3 f = glm::normalize(to);
    // up x forward gives right in these axes: (0, 1, 0) x (0, 0, 1) = (1, 0, 0).
    glm::vec3 r = glm::cross(world_up, f);
    // Looking straight along world_up: keep the current right as far as it allows.
    if (glm::length(r) < 1e-6f) {
        const glm::vec3 current = right();
        r = current - f * glm::dot(current, f);
    }
    // Reached when the current right also lies along f. With the default world_up, f is then
    // vertical and r becomes +x.
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0) - f * f.x;
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    set_rotation(glm::quat_cast(glm::mat3(r, u, f)));
}

// Counts the transform itself as its own child, which is how set_parent also refuses an object as
// its own parent.
bool Transform::is_child_of(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == ancestor) return true;
    }
    return false;
}

void Transform::set_parent(Transform* new_parent, bool world_position_stays) {
    GameObject* go = game_object();
    if (!go || new_parent == parent()) return;
    // Under a descendant the object would own itself and drop out of its scene; under a parent
    // whose destroy is pending it would be destroyed with it at the frame's end, unasked.
    SKF_CHECK_OR(!new_parent || !new_parent->is_child_of(this), return,
                 "set_parent: {0} cannot go under its own descendant {1}", go->name(),
                 new_parent->game_object()->name());
    SKF_CHECK_OR(!new_parent || !new_parent->game_object()->is_destroy_pending(), return,
                 "set_parent: {0} cannot go under {1}, which is being destroyed", go->name(),
                 new_parent->game_object()->name());
    // Read before the links change, since these values are computed through the old parent.
    const glm::vec3 world_pos = position();
    const glm::quat world_rot = rotation();
    const glm::vec3 world_scale = lossy_scale();

    // Until it is pushed into its new list, this local pointer is the object's sole owner.
    std::unique_ptr<GameObject> owned =
        go->parent_ ? go->parent_->release_child(go) : go->scene_->release_root(go);
    if (new_parent) {
        GameObject* np = new_parent->game_object();
        go->parent_ = np;
        if (go->scene_ != np->scene_) go->set_scene_recursive(np->scene_);
        np->children_.push_back(std::move(owned));
    } else {
        go->parent_ = nullptr;
        go->scene_->add_root(std::move(owned));
    }
    if (world_position_stays) {
        // These setters convert through parent(), so the new link must already be in place.
        set_rotation(world_rot);
        const glm::vec3 ps = new_parent ? new_parent->lossy_scale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 3 gives local 2. An axis where the parent has 0
        // cannot be divided and takes the world scale unchanged.
        local_scale_ = glm::vec3(ps.x != 0 ? world_scale.x / ps.x : world_scale.x,
                                 ps.y != 0 ? world_scale.y / ps.y : world_scale.y,
                                 ps.z != 0 ? world_scale.z / ps.z : world_scale.z);
        set_position(world_pos);
    }
    // Needed when the local values are kept: no setter ran, yet the world pose may differ under
    // the new parent.
    mark_changed();
    go->refresh_activation();
}

int Transform::child_count() const {
    return game_object() ? static_cast<int>(game_object()->children_.size()) : 0;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= child_count()) return nullptr;
    return game_object()->children_[index]->transform();
}

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty steps are skipped, so "/a//b/" finds the same object as "a/b".
        if (step.empty()) continue;
        const Transform* next = nullptr;
        // Takes the first child with the name and never backtracks: if two children are called "a"
        // and only the second has a "b", "a/b" gives nullptr.
        for (int i = 0; i < at->child_count() && !next; ++i) {
            if (at->child(i)->game_object()->name() == step) next = at->child(i);
        }
        if (!next) return nullptr;
        at = next;
    }
    // A path without any real step, such as "" or "/", finds nothing rather than this transform.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::sibling_index() const {
    GameObject* go = game_object();
    if (!go) return 0;
    const auto& owners = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    for (size_t i = 0; i < owners.size(); ++i) {
        if (owners[i].get() == go) return static_cast<int>(i);
    }
    return 0;
}

// The index is the final position, counted after removal: moving A to 2 in A B C D gives B C A D.
// Out-of-range values go to the nearest end. Poses do not depend on sibling order, so nothing is
// marked as changed.
void Transform::set_sibling_index(int index) {
    GameObject* go = game_object();
    if (!go) return;
    auto& owners = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    const int from = sibling_index();
    const int to = std::clamp(index, 0, static_cast<int>(owners.size()) - 1);
    auto owned = std::move(owners[from]);
    owners.erase(owners.begin() + from);
    owners.insert(owners.begin() + to, std::move(owned));
}

}  // namespace eng
