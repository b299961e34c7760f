// The world's step, in order: structure (which collider belongs to which body, shapes), poses
// moved by code into Bullet, forces and settings, one Bullet step, poses back into transforms,
// then the contact reactions.
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/app/frame.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_shape.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace eng {
namespace {

// A solid ball has 2/5 r² per kilogram: 0.4 * 0.25 = 0.1. A body of mass 3 without parts therefore
// gets 0.3 about each axis.
constexpr float EMPTY_BODY_INERTIA = 0.1f;  // per kilogram: a ball of radius 0.5 units

// Owns Bullet's world and the records of what is in it. The dispatcher, broadphase, solver and
// configuration are declared before the world because it is built from them and must be destroyed
// before them.
struct WorldState {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Records are held by pointer so their addresses survive growth of the list; Bullet's user
    // pointers, the components' record_ and the records themselves refer to them by raw address.
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    // Shapes replaced during a sync stay alive until the compounds stop pointing at them.
    std::vector<std::unique_ptr<btCollisionShape>> retired_shapes;
    ContactTracker contacts;
    glm::vec3 gravity{0.0f, PhysicsWorld::DEFAULT_GRAVITY_Y, 0.0f};
    uint64_t next_serial = 1;
    // Makes the next sync look at every collider again, even unmoved ones, because a body joining
    // or leaving can change the owner of colliders that were not touched.
    bool structure_dirty = true;
    int hook_id = 0;

    WorldState() { world.setGravity(btVector3(0, 0, 0)); }  // bodies get theirs each step
    // Members are destroyed in reverse order, so the records would go before the world that still
    // points at their objects. Taking the objects out first prevents that.
    ~WorldState() {
        for (auto& c : colliders) {
            if (c->object) world.removeCollisionObject(c->object.get());
        }
        for (auto& b : bodies) {
            if (b->body->isInWorld()) world.removeRigidBody(b->body.get());
        }
    }
};

// Never freed at exit: components in static scenes may still leave it then.
WorldState*& slot() {
    static WorldState* state = nullptr;
    return state;
}

// Creates the world on first use, together with the frame hook that steps it. Functions that can
// answer without a world read slot() instead and leave it unmade.
WorldState& world_state() {
    if (!slot()) {
        slot() = new WorldState();
        slot()->hook_id = Frame::add_hook(FrameStage::kPhysics, [] { PhysicsWorld::step(); });
    }
    return *slot();
}

btTransform body_pose(const Transform& t) {
    return to_bt(t.position(), t.rotation());
}

// The pose holds only position and rotation; the scale is built into the shape, which is why
// sync_collider() makes a new shape when the scale changes.
btTransform collider_pose(const Collider& c) {
    const Transform& t = *c.transform();
    return to_bt(t.transform_point(c.center()), t.rotation());
}

int body_group(const BodyRecord& b) {
    return b.rigidbody->is_kinematic() ? btBroadphaseProxy::KinematicFilter
                                       : btBroadphaseProxy::DefaultFilter;
}

template <class T>
void erase_record(std::vector<std::unique_ptr<T>>& list, const T* record) {
    // Erasing destroys the record, so the caller's pointer to it must not be used afterwards.
    std::erase_if(list, [record](const auto& owned) { return owned.get() == record; });
}

}  // namespace

// ---- structure -------------------------------------------------------------------------------

namespace {

// Walks from the collider's own object up through its parents, so the nearest body wins. With
// bodies on both a parent and a grandparent, the parent's is returned. Null means the collider is
// static.
BodyRecord* find_owner(const Collider& c, const std::vector<std::unique_ptr<BodyRecord>>& bodies) {
    for (const GameObject* o = c.game_object(); o; o = o->parent()) {
        for (const auto& b : bodies) {
            if (b->rigidbody->game_object() == o) return b.get();
        }
    }
    return nullptr;
}

// Undoes place() but keeps the shape. The object case is tested first because a riding trigger has
// both an object and a body, yet is not listed in the body's parts. Removing a part shifts the
// child indices, so the compound has to be rebuilt.
void unplace(WorldState& w, ColliderRecord& c) {
    if (!c.placed) return;
    if (c.object) {
        w.world.removeCollisionObject(c.object.get());
        c.object.reset();
    } else if (c.body) {
        std::erase(c.body->parts, &c);
        c.body->rebuild = true;
    }
    c.body = nullptr;
    c.placed = false;
}

void place_own_object(WorldState& w, ColliderRecord& c) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape.get());
    int flags = object->getCollisionFlags();
    // Bullet still records contacts for such an object but does not push anything away from it;
    // raycast() tests the same flag to leave triggers out.
    if (c.collider->is_trigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setUserPointer(&c);
    object->setUserIndex(OBJECT_OF_COLLIDER);
    object->setWorldTransform(collider_pose(*c.collider));
    // Bullet skips a pair when both of its objects are inactive, so this one is kept from ever
    // going to sleep.
    object->forceActivationState(DISABLE_DEACTIVATION);
    int group = btBroadphaseProxy::StaticFilter;
    // Static colliders are not tested against each other.
    int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    if (c.body) {
        // A trigger riding on a body: it meets everything but its own body.
        object->setIgnoreCollisionCheck(c.body->body.get(), true);
        group = body_group(*c.body);
        mask = btBroadphaseProxy::AllFilter;
    }
    // Bullet takes the group and mask when the object is added. A later change of group needs a
    // fresh placement, which the replace flag asks for.
    w.world.addCollisionObject(object.get(), group, mask);
    c.object = std::move(object);
}

// A solid collider on a body gets no object of its own: it joins parts and reaches Bullet when
// rebuild_body() makes the compound. Triggers and static colliders enter the world here.
void place(WorldState& w, ColliderRecord& c, BodyRecord* owner) {
    c.body = owner;
    if (owner && !c.collider->is_trigger()) {
        owner->parts.push_back(&c);
        owner->rebuild = true;
    } else {
        place_own_object(w, c);
    }
    c.placed = true;
}

void sync_collider(WorldState& w, ColliderRecord& c) {
    const Transform& t = *c.collider->transform();
    const bool moved = t.change_count() != c.seen_change;
    // Cheap way out for a collider that neither moved nor changed while the structure stayed the
    // same.
    if (!w.structure_dirty && !moved && !c.shape_dirty && !c.replace && c.placed) return;
    const glm::vec3 scale = t.lossy_scale();
    BodyRecord* owner = find_owner(*c.collider, w.bodies);
    const bool new_shape = c.shape_dirty || !c.shape || scale != c.built_scale;
    // A plain move ends here, since the owner and shape are unchanged; push_poses() carries the
    // new position over.
    if (c.placed && owner == c.body && !new_shape && !c.replace) return;
    // Must come before the shape is replaced, because the collider's own object points at the old
    // one.
    unplace(w, c);
    if (new_shape) {
        if (c.shape) w.retired_shapes.push_back(std::move(c.shape));
        c.shape = make_bullet_shape(c.collider->world_shape(scale));
        c.built_scale = scale;
        c.shape_dirty = false;
    }
    c.replace = false;
    place(w, c, owner);
}

// The collider's pose in the body's frame. With an unrotated body at (10, 0, 0) and a collider
// centred at (10, 2, 0), the result is (0, 2, 0).
btTransform part_transform(const BodyRecord& b, const ColliderRecord& part) {
    return body_pose(*b.rigidbody->transform()).inverse() * collider_pose(*part.collider);
}

// Expects the body to be out of the world with its shape already set, because the inertia comes
// from the compound and the broadphase group is fixed on adding.
void add_to_world(WorldState& w, BodyRecord& b) {
    btRigidBody& body = *b.body;
    const bool kinematic = b.rigidbody->is_kinematic();
    const float mass = kinematic ? 0.0f : b.rigidbody->mass();
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (b.parts.empty()) {
            inertia = btVector3(1, 1, 1) * (EMPTY_BODY_INERTIA * mass);
        } else {
            b.compound->calculateLocalInertia(mass, inertia);
        }
    }
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    // setMassProps marks a massless body static; a kinematic one must stay moving.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    w.world.addRigidBody(&body, body_group(b), btBroadphaseProxy::AllFilter);
    body.forceActivationState(DISABLE_DEACTIVATION);
    b.built_kinematic = kinematic;
    // Stores the component's mass, not the 0 given to Bullet for a kinematic body. Otherwise a
    // kinematic body of mass 2 would compare 0 with 2 in sync_structure() and be rebuilt at every
    // sync.
    b.built_mass = b.rigidbody->mass();
}

// Takes the body out, builds a new compound from parts in order, and puts the body back with fresh
// mass, flags and group. The child order must match parts, since contacts and ray hits find their
// collider by child index.
void rebuild_body(WorldState& w, BodyRecord& b) {
    btRigidBody& body = *b.body;
    if (body.isInWorld()) w.world.removeRigidBody(&body);
    auto compound = std::make_unique<btCompoundShape>();
    for (const ColliderRecord* part : b.parts) {
        compound->addChildShape(part_transform(b, *part), part->shape.get());
    }
    body.setCollisionShape(b.parts.empty() ? static_cast<btCollisionShape*>(&b.empty)
                                           : compound.get());
    // The old compound is freed here, after the body has been given its new shape.
    b.compound = std::move(compound);
    add_to_world(w, b);
    b.rebuild = false;
}

// Runs before the colliders are synced so that the replace flags set here take effect in the same
// pass. A body not yet in the world is skipped, as sync_structure() builds it anyway.
void mark_kinematic_changes(WorldState& w) {
    for (auto& b : w.bodies) {
        if (!b->body->isInWorld() || b->built_kinematic == b->rigidbody->is_kinematic()) continue;
        b->rebuild = true;
        // Riding triggers change broadphase group with their body.
        for (auto& c : w.colliders) {
            if (c->body == b.get() && c->object) c->replace = true;
        }
    }
}

// Colliders go first because placing or removing a part marks its body for rebuilding, and the
// bodies are then rebuilt once with their final parts. Both step() and raycast() call this.
void sync_structure(WorldState& w) {
    mark_kinematic_changes(w);
    for (auto& c : w.colliders) sync_collider(w, *c);
    w.structure_dirty = false;
    for (auto& b : w.bodies) {
        if (b->rebuild || !b->body->isInWorld() || b->built_mass != b->rigidbody->mass()) {
            rebuild_body(w, *b);
        }
    }
    // Compounds that held these shapes were marked by unplace() and have been rebuilt above, so
    // nothing points at the shapes any more.
    w.retired_shapes.clear();
}

// ---- poses -----------------------------------------------------------------------------------

void push_parts(BodyRecord& b) {
    if (!b.compound || b.parts.empty()) return;
    bool changed = false;
    for (size_t i = 0; i < b.parts.size(); ++i) {
        const ColliderRecord& part = *b.parts[i];
        if (part.collider->transform()->change_count() == part.seen_change) continue;
        const btTransform local = part_transform(b, part);
        // A part carried along with its body can have a new change count but the same offset, and
        // then needs no update.
        if (local == b.compound->getChildTransform(static_cast<int>(i))) continue;
        // The false puts off recomputing the compound's bounds, which is done once after the loop.
        b.compound->updateChildTransform(static_cast<int>(i), local, false);
        changed = true;
    }
    if (changed) b.compound->recalculateLocalAabb();
}

// Transforms moved by code since the last step: bodies teleport keeping their velocity.
void push_poses(WorldState& w) {
    for (auto& b : w.bodies) {
        const Transform& t = *b->rigidbody->transform();
        if (t.change_count() != b->seen_change) {
            const btTransform pose = body_pose(t);
            b->body->setWorldTransform(pose);
            // A kinematic body keeps its last pose there so Bullet derives its velocity.
            if (!b->rigidbody->is_kinematic()) b->body->setInterpolationWorldTransform(pose);
        }
        push_parts(*b);
    }
    for (auto& c : w.colliders) {
        if (c->object && c->collider->transform()->change_count() != c->seen_change) {
            c->object->setWorldTransform(collider_pose(*c->collider));
        }
    }
}

// Dynamic bodies write their new pose to their transforms; riding triggers follow.
void pull_poses(WorldState& w) {
    for (auto& b : w.bodies) {
        // A kinematic body's pose is set by code, so there is nothing to read back.
        if (b->rigidbody->is_kinematic()) continue;
        const btTransform& pose = b->body->getWorldTransform();
        // A body that did not move leaves its transform untouched, so its change count does not
        // grow.
        if (pose == b->pose_before_step) continue;
        Transform& t = *b->rigidbody->transform();
        t.set_position(to_glm(pose.getOrigin()));
        t.set_rotation(to_glm(pose.getRotation()));
    }
    // Runs after the bodies have written their transforms, because a riding trigger's pose follows
    // from them.
    for (auto& c : w.colliders) {
        if (c->object && c->body && c->collider->transform()->change_count() != c->seen_change) {
            c->object->setWorldTransform(collider_pose(*c->collider));
        }
    }
}

// Must run after pull_poses(), or the step's own writes would look like moves by code next time,
// and before the reactions, so that moves made in them are still noticed.
void remember_poses(WorldState& w) {
    for (auto& b : w.bodies) b->seen_change = b->rigidbody->transform()->change_count();
    for (auto& c : w.colliders) c->seen_change = c->collider->transform()->change_count();
}

// ---- reactions -------------------------------------------------------------------------------

void send_contact(GameObject* object, const ContactEvent& e) {
    const auto& components = object->components();
    // Indexing and reading the size again on each pass allow for a reaction that adds components
    // to the object.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->is_active_and_enabled()) continue;
        switch (e.kind) {
            case ContactEvent::Kind::kTriggerEnter:
                c->on_trigger_enter(e.other.get());
                break;
            case ContactEvent::Kind::kTriggerExit:
                c->on_trigger_exit(e.other.get());
                break;
            case ContactEvent::Kind::kCollisionEnter:
                c->on_collision_enter(e.collision);
                break;
        }
    }
}

void dispatch(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        // An earlier reaction may have taken either collider out of the world.
        Collider* self = e.self.get();
        Collider* other = e.other.get();
        if (!self || !other || !self->in_world() || !other->in_world()) continue;
        send_contact(self->game_object(), e);
        // Read only after the first send, which may have changed things; it is empty when the body
        // is on the collider's own object.
        if (GameObject* owner = e.body_object.get()) send_contact(owner, e);
    }
}

}  // namespace

// ---- public ----------------------------------------------------------------------------------

glm::vec3 PhysicsWorld::gravity() {
    // Answers with the default when there is no world, without creating one.
    return slot() ? slot()->gravity : glm::vec3(0.0f, DEFAULT_GRAVITY_Y, 0.0f);
}

void PhysicsWorld::set_gravity(const glm::vec3& gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::error("PhysicsWorld: gravity is not finite; kept the old one");
        return;
    }
    // Takes effect at the next step, which hands this value to each body through apply_inputs().
    world_state().gravity = gravity;
}

void PhysicsWorld::step() {
    WorldState& w = world_state();
    sync_structure(w);
    push_poses(w);
    for (auto& b : w.bodies) b->rigidbody->apply_inputs(w.gravity);
    w.world.stepSimulation(STEP_SECONDS, 0);  // no substeps: exactly one step of that length
    pull_poses(w);
    remember_poses(w);
    // Comes last, so reactions see the transforms as the step left them. The event list is
    // complete before the first reaction runs, so one that removes a collider does not disturb the
    // tracker's loops.
    dispatch(w.contacts.update(w.dispatcher));
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float max_distance, bool hit_triggers) {
    const float length = glm::length(direction);
    // The negated comparisons also reject NaN, which a plain test for <= 0 would let through.
    if (!(length > 0.0f) || !(max_distance > 0.0f) || !std::isfinite(max_distance) ||
        !std::isfinite(origin.x + origin.y + origin.z)) {
        return std::nullopt;
    }
    WorldState& w = world_state();
    // Brings in whatever code changed since the last step, and then refreshes the bounds, because
    // the ray test searches the broadphase by them.
    sync_structure(w);
    push_poses(w);
    w.world.updateAabbs();

    // Extends Bullet's closest-hit callback with the trigger filter and the index of the compound
    // child that was hit.
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        bool triggers = false;
        int child = -1;
        // Asked before the precise test, so an unwanted trigger is left out entirely and cannot
        // hide a solid collider behind it.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return triggers ||
                   !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool world_normal) override {
            // For a compound, Bullet passes the child index in this field. Only hits nearer than
            // the best so far are reported, so the value left at the end belongs to the closest
            // one.
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, world_normal);
        }
    };
    // The direction is normalised first, so its length does not matter: (0, 0, 2) with a
    // max_distance of 10 ends 10 units away. A hit fraction of 0.25 then means a distance of 2.5.
    const glm::vec3 to = origin + direction / length * max_distance;
    Closest hit(to_bt(origin), to_bt(to));
    hit.triggers = hit_triggers;
    w.world.rayTest(to_bt(origin), to_bt(to), hit);
    if (!hit.hasHit()) return std::nullopt;

    ColliderRecord* c = nullptr;
    if (hit.m_collisionObject->getUserIndex() == OBJECT_OF_COLLIDER) {
        c = static_cast<ColliderRecord*>(hit.m_collisionObject->getUserPointer());
    } else if (hit.m_collisionObject->getUserIndex() == OBJECT_OF_BODY) {
        auto* b = static_cast<BodyRecord*>(hit.m_collisionObject->getUserPointer());
        const int n = static_cast<int>(b->parts.size());
        // Finds the part as resolve() does in the contact tracker; a body without parts yields no
        // hit.
        if (n > 0) c = b->parts[hit.child >= 0 && hit.child < n ? hit.child : 0];
    }
    if (!c) return std::nullopt;
    RaycastHit out;
    out.collider = c->collider;
    out.point = to_glm(hit.m_hitPointWorld);
    out.normal = glm::normalize(to_glm(hit.m_hitNormalWorld));
    out.distance = static_cast<float>(hit.m_closestHitFraction) * max_distance;
    return out;
}

// Reads the transforms and colliders directly rather than Bullet's objects, so moves made since
// the last step already show.
std::vector<ColliderPose> PhysicsWorld::collider_poses() {
    std::vector<ColliderPose> out;
    if (!slot()) return out;
    out.reserve(slot()->colliders.size());
    for (const auto& c : slot()->colliders) {
        const Transform& t = *c->collider->transform();
        ColliderPose pose;
        pose.collider = c->collider;
        pose.shape = c->collider->world_shape(t.lossy_scale());
        pose.position = t.transform_point(c->collider->center());
        pose.rotation = t.rotation();
        pose.is_trigger = c->collider->is_trigger();
        out.push_back(pose);
    }
    return out;
}

void PhysicsWorld::reset() {
    WorldState* w = slot();
    if (!w) return;
    // The components outlive the world, so their record pointers are cleared before the records
    // are freed. Leaving the world later then finds a null record and does nothing.
    for (auto& c : w->colliders) c->collider->record_ = nullptr;
    for (auto& b : w->bodies) b->rigidbody->record_ = nullptr;
    Frame::remove_hook(w->hook_id);
    delete w;
    slot() = nullptr;
}

// ---- membership ------------------------------------------------------------------------------

void PhysicsWorld::add_body(Rigidbody* rb) {
    WorldState& w = world_state();
    auto b = std::make_unique<BodyRecord>();
    b->rigidbody = rb;
    // The body starts with the empty shape and outside Bullet's world; the next sync sees that and
    // adds it through rebuild_body() with its real parts and mass.
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass(), nullptr, &b->empty);
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b.get());
    b->body->setUserIndex(OBJECT_OF_BODY);
    // Without this flag Bullet would overwrite the body's gravity with the world's whenever the
    // body is added.
    b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const btTransform pose = body_pose(*rb->transform());
    b->body->setWorldTransform(pose);
    // Both poses are set so that the body does not seem to have travelled from somewhere else.
    b->body->setInterpolationWorldTransform(pose);
    b->body->setLinearVelocity(to_bt(rb->velocity_));
    b->body->setAngularVelocity(to_bt(rb->angular_velocity_));
    rb->record_ = b.get();
    w.bodies.push_back(std::move(b));
    w.structure_dirty = true;
}

void PhysicsWorld::remove_body(Rigidbody* rb) {
    WorldState* w = slot();
    BodyRecord* b = rb->record_;
    rb->record_ = nullptr;
    if (!w || !b) return;
    // Its colliders turn static or join a body further up at the next sync.
    for (auto& c : w->colliders) {
        // Parts and riding triggers both point at this record, so they are detached before it is
        // freed.
        if (c->body == b) unplace(*w, *c);
    }
    if (b->body->isInWorld()) w->world.removeRigidBody(b->body.get());
    erase_record(w->bodies, b);
    w->structure_dirty = true;
}

void PhysicsWorld::add_collider(Collider* collider) {
    WorldState& w = world_state();
    auto c = std::make_unique<ColliderRecord>();
    c->collider = collider;
    // Serials are not reused within a world, so a collider that leaves and returns counts as a new
    // one to the contact tracker.
    c->serial = w.next_serial++;
    collider->record_ = c.get();
    w.colliders.push_back(std::move(c));
    w.structure_dirty = true;
}

void PhysicsWorld::remove_collider(Collider* collider) {
    WorldState* w = slot();
    ColliderRecord* c = collider->record_;
    collider->record_ = nullptr;
    if (!w || !c) return;
    unplace(*w, *c);
    // Without this the tracker would find the pair gone at the next step and could report a
    // trigger exit.
    w->contacts.forget(c->serial);
    // The owner's compound may still point at this shape until the next sync rebuilds it, so the
    // shape has to outlive the record.
    if (c->shape) w->retired_shapes.push_back(std::move(c->shape));
    erase_record(w->colliders, c);
    w->structure_dirty = true;
}

// Only sets flags, so several changes before the next sync cost one rebuild. A dirty shape also
// forces a new placement, which reads the trigger flag again and picks between an own object and
// the compound.
void PhysicsWorld::collider_changed(Collider* collider) {
    if (!slot() || !collider->record_) return;
    collider->record_->shape_dirty = true;
    slot()->structure_dirty = true;
}

// Asked before the next sync has placed the collider, the answer is already the coming one.
Rigidbody* PhysicsWorld::attached_rigidbody(const Collider* collider) {
    if (!collider->record_ || !slot()) return nullptr;
    // Searches the hierarchy instead of reading the record's body, which is only as recent as the
    // last sync.
    const BodyRecord* owner = find_owner(*collider, slot()->bodies);
    return owner ? owner->rigidbody : nullptr;
}

}  // namespace eng
