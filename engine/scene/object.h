// Base of everything a Ref<T> can point at: a shared liveness token outlives the object, so a
// handle can tell that its target is gone instead of returning a dangling pointer.
#pragma once

#include <memory>

namespace eng {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() = default;
    // A copy is a new object with its own lifetime.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // Made on first use: objects nobody holds a handle to never allocate one.
    const std::shared_ptr<LifeToken>& life_token() const;

private:
    mutable std::shared_ptr<LifeToken> token_;
};

}  // namespace eng
