/*
 * Gives each object its own token, so weak references expire separately.
 */
#include "platform/engine/object.h"

namespace pw {

Object::Object() : _life(std::make_shared<const int>(0)) {}

Object::~Object() = default;

}  // namespace pw
