#pragma once

namespace pw {

// While a scope is alive, components added to objects do not wake up yet; when
// the outermost scope ends, each one (of an active object) gets Awake and OnEnable
// in the order they were added. This lets a builder set a component's fields
// before its Awake reads them, as when a scene loads. Scene building always runs
// inside one.
class ConstructionScope {
public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

    static bool IsActive();
};

}  // namespace pw
