/*
 * The destructor marks the shared token dead, so outstanding handles read empty.
 */
#include "engine/scene/object.h"

namespace eng {

Object::~Object() {
    if (token_) token_->alive = false;
}

const std::shared_ptr<LifeToken>& Object::life_token() const {
    if (!token_) token_ = std::make_shared<LifeToken>();
    return token_;
}

}  // namespace eng
