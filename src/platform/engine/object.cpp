#include "platform/engine/object.h"

namespace pw {

namespace {
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() : _life(std::make_shared<const int>(0)), _instanceId(g_nextInstanceId++) {}

Object::~Object() = default;

}  // namespace pw
