/*
 * Turns a mangled type name into readable text through the C++ ABI, or returns it unchanged when
 * that fails.
 */
#include "platform/engine/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace pw {

std::string DemangleTypeName(const char* mangled) {
    int status = 0;
    // The ABI call allocates with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    if (status != 0 || demangled == nullptr) return mangled;
    return demangled.get();
}

}  // namespace pw
