/*
 * Writes the two warnings of the singleton lookup as plain functions on a type name, so the
 * template header itself includes neither the logger nor fmt.
 */
#include "platform/engine/singleton_component.h"

#include <fmt/format.h>

#include "platform/services/common_logger.h"

namespace pw::detail {

void LogNullSingleton(const std::string& typeName) {
    CommonLogger::LogWarn(fmt::format(
        "[SingletonComponent] Returning null instance for component of type {}.", typeName));
}

void LogDuplicateSingleton(const std::string& typeName) {
    CommonLogger::LogWarn("[SingletonComponent] Instance already set for type " + typeName);
}

}  // namespace pw::detail
