// Which collider pairs touch, step to step, and the reactions that follow from the changes.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/scene/collision.h"
#include "engine/scene/ref.h"

class btCollisionDispatcher;

namespace eng {

class Collider;
class GameObject;

struct ContactEvent {
    enum class Kind { kTriggerEnter, kTriggerExit, kCollisionEnter };
    Kind kind = Kind::kTriggerEnter;
    Ref<Collider> self;           // the reaction goes to this collider's side
    Ref<Collider> other;          // ... about this one
    Ref<GameObject> body_object;  // self's Rigidbody object when it is not self's own object
    Collision collision;          // collision enter only
};

class ContactTracker {
public:
    // A new pair needs a point at most this far apart (units); a touching pair stays so while
    // Bullet keeps any point for it, which gives a little hysteresis against flicker.
    static constexpr float ENTER_DISTANCE = 0.01f;

    // Reads the step's contact manifolds; returns exits then enters, in registration order.
    std::vector<ContactEvent> update(btCollisionDispatcher& dispatcher);
    // The collider left the world: its pairs go without reactions.
    void forget(uint64_t serial);
    void clear() { touching_.clear(); }

private:
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
    };
    std::map<std::pair<uint64_t, uint64_t>, Pair> touching_;
};

}  // namespace eng
