/*
 * Turns the contact manifolds Bullet holds after a step into enter and exit events for pairs of
 * colliders. The manifold points are folded into one touch per pair, keyed by the two serials with
 * the lower first, and that map is compared with touching_, which carries the known pairs from
 * step to step. Ended pairs are handled before new ones, so exits come first in the returned list.
 * Each reported change yields two events, one from each collider's point of view.
 */
#include "engine/physics/contact_tracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

// What this step's manifolds say about one collider pair; a is the lower serial.
struct ContactTouch {
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    float min_distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal_at_a{0.0f};  // pointing at a
    float impulse = 0.0f;
};

// The user index says which record type the user pointer holds, so it is checked before either
// cast. For a body, child is the compound child index, which matches parts because rebuild_body()
// adds the children in that order.
ColliderRecord* resolve(const btCollisionObject* object, int child) {
    if (object->getUserIndex() == OBJECT_OF_COLLIDER) {
        return static_cast<ColliderRecord*>(object->getUserPointer());
    }
    if (object->getUserIndex() != OBJECT_OF_BODY) return nullptr;
    auto* body = static_cast<BodyRecord*>(object->getUserPointer());
    if (body->parts.empty()) return nullptr;
    const int n = static_cast<int>(body->parts.size());
    // With three parts, child 2 gives parts[2], while -1 or 3 falls back to parts[0].
    return body->parts[child >= 0 && child < n ? child : 0];
}

void add_point(std::map<std::pair<uint64_t, uint64_t>, ContactTouch>& touches,
               const btPersistentManifold& manifold, const btManifoldPoint& p) {
    ColliderRecord* c0 = resolve(manifold.getBody0(), p.m_index0);
    ColliderRecord* c1 = resolve(manifold.getBody1(), p.m_index1);
    if (!c0 || !c1 || c0 == c1) return;
    // Serials 7 and 3 give the key (3, 7) whichever way round Bullet lists the two objects, so a
    // pair's points all land in one entry.
    const bool swapped = c1->serial < c0->serial;
    const auto key =
        swapped ? std::make_pair(c1->serial, c0->serial) : std::make_pair(c0->serial, c1->serial);
    const float distance = static_cast<float>(p.getDistance());
    auto [it, fresh] = touches.try_emplace(key);
    ContactTouch& t = it->second;
    // The first point fixes the pair's position and normal; later points only lower the distance
    // and add their impulse.
    if (fresh) {
        t.a = swapped ? c1 : c0;
        t.b = swapped ? c0 : c1;
        t.min_distance = distance;
        t.point = (to_glm(p.getPositionWorldOnA()) + to_glm(p.getPositionWorldOnB())) * 0.5f;
        // Bullet's normal lies on body 1 and points at body 0.
        const glm::vec3 at_0 = to_glm(p.m_normalWorldOnB);
        t.normal_at_a = swapped ? -at_0 : at_0;
    }
    t.min_distance = std::min(t.min_distance, distance);
    t.impulse += static_cast<float>(p.getAppliedImpulse());
}

bool is_dynamic(const ColliderRecord* c) {
    return c->body && !c->body->rigidbody->is_kinematic();
}

// Uses the velocity stored before the step, since the solver has already changed the body's own by
// now.
glm::vec3 velocity_of(const ColliderRecord* c) {
    return c->body ? to_glm(c->body->velocity_before_step) : glm::vec3(0.0f);
}

// Empty when the body sits on the collider's own object, so that object does not get the reaction
// twice.
Ref<GameObject> body_object_of(const ColliderRecord* c) {
    if (!c->body) return {};
    GameObject* owner = c->body->rigidbody->game_object();
    return owner != c->collider->game_object() ? Ref<GameObject>(owner) : Ref<GameObject>();
}

ContactEvent side(ContactEvent::Kind kind, ColliderRecord* self, ColliderRecord* other) {
    ContactEvent e;
    e.kind = kind;
    e.self = self->collider;
    e.other = other->collider;
    e.body_object = body_object_of(self);
    return e;
}

// Both colliders of a pair still in the world are alive: leaving it forgets the pair.
ContactEvent exit_side(Collider* self, Collider* other) {
    ContactEvent e;
    e.kind = ContactEvent::Kind::kTriggerExit;
    e.self = self;
    e.other = other;
    Rigidbody* body = self->attached_rigidbody();
    if (body && body->game_object() != self->game_object()) e.body_object = body->game_object();
    return e;
}

void collision_sides(const ContactTouch& t, std::vector<ContactEvent>& out) {
    const glm::vec3 va = velocity_of(t.a);
    const glm::vec3 vb = velocity_of(t.b);
    ContactEvent ea = side(ContactEvent::Kind::kCollisionEnter, t.a, t.b);
    // If a falls at (0, -5, 0) onto a resting b, a is told (0, 5, 0) and b is told (0, -5, 0).
    ea.collision = {t.b->collider, t.b->collider->game_object(), t.point, t.normal_at_a, vb - va,
                    t.impulse};
    ContactEvent eb = side(ContactEvent::Kind::kCollisionEnter, t.b, t.a);
    eb.collision = {t.a->collider, t.a->collider->game_object(), t.point, -t.normal_at_a, va - vb,
                    t.impulse};
    out.push_back(std::move(ea));
    out.push_back(std::move(eb));
}

}  // namespace

std::vector<ContactEvent> ContactTracker::update(btCollisionDispatcher& dispatcher) {
    std::map<std::pair<uint64_t, uint64_t>, ContactTouch> touches;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) add_point(touches, *m, m->getContactPoint(j));
    }

    std::vector<ContactEvent> events;
    for (auto it = touching_.begin(); it != touching_.end();) {
        // Any remaining point keeps the pair, whatever its distance; ENTER_DISTANCE applies to new
        // pairs only.
        if (touches.count(it->first)) {
            ++it;
            continue;
        }
        const Pair& gone = it->second;
        // Solid pairs end without an event; there is no collision exit kind.
        if (gone.trigger && gone.a && gone.b) {
            events.push_back(exit_side(gone.a.get(), gone.b.get()));
            events.push_back(exit_side(gone.b.get(), gone.a.get()));
        }
        it = touching_.erase(it);
    }

    for (const auto& [key, t] : touches) {
        // A pair first seen 0.02 units apart is not stored, so it is tested again next step.
        if (touching_.count(key) || t.min_distance > ENTER_DISTANCE) continue;
        const bool trigger = t.a->collider->is_trigger() || t.b->collider->is_trigger();
        // A trigger pair needs a body on either side, and a kinematic one will do; a solid pair
        // needs a dynamic body.
        if (trigger ? !(t.a->body || t.b->body) : !(is_dynamic(t.a) || is_dynamic(t.b))) continue;
        touching_.emplace(key, Pair{t.a->collider, t.b->collider, trigger});
        if (trigger) {
            events.push_back(side(ContactEvent::Kind::kTriggerEnter, t.a, t.b));
            events.push_back(side(ContactEvent::Kind::kTriggerEnter, t.b, t.a));
        } else {
            collision_sides(t, events);
        }
    }
    return events;
}

void ContactTracker::forget(uint64_t serial) {
    std::erase_if(touching_, [serial](const auto& entry) {
        return entry.first.first == serial || entry.first.second == serial;
    });
}

}  // namespace eng
