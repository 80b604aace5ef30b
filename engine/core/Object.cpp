/*
 * Shares a life record whose pointer turns null when the object dies.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object(std::string objectName) : name(std::move(objectName)), life_(std::make_shared<detail::Life>()) {
    life_->object = this;
}

Object::~Object() { life_->object = nullptr; }

}  // namespace engine
