/*
 * Opens a construction period in Lifecycle when created and closes it when destroyed, so early
 * returns and exceptions close it too.
 */
#include "platform/engine/construction_scope.h"

#include "platform/engine/lifecycle.h"

namespace pw {

ConstructionScope::ConstructionScope() {
    detail::Lifecycle::BeginConstruction();
}
ConstructionScope::~ConstructionScope() {
    detail::Lifecycle::EndConstruction();
}
bool ConstructionScope::IsActive() {
    return detail::Lifecycle::IsConstructing();
}

}  // namespace pw
