// A weak handle to a GameObject or component: reads empty once its target has been destroyed
// (after the end-of-frame destroy), never dangling.
#pragma once

#include <cstdlib>
#include <memory>
#include <type_traits>

#include "engine/platform/contract.h"
#include "engine/scene/object.h"

namespace eng {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), token_(target ? target->life_token() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    // Reaching through an empty or stale handle has no safe fallback: it always stops.
    T* operator->() const { return live(); }
    T& operator*() const { return *live(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class Ref;

    T* live() const {
        T* target = get();
        SKF_CHECK_OR(target, std::abort(),
                     "a Ref was used after its target was destroyed, or "
                     "before it was set; test it first");
        return target;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace eng
