#pragma once

#include <string>
#include <typeinfo>

namespace pw {

// Readable full name of a type, e.g. "pw::GameController".
std::string DemangleTypeName(const char* mangled);

template <class T>
std::string TypeName() {
    return DemangleTypeName(typeid(T).name());
}

}  // namespace pw
