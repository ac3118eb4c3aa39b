#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/engine/math.h"

namespace pw {

class GameObject;

// A template of objects: layouts are code, so "copying the template" means
// running the builder that makes one. Size is the rectangle the built object
// has (lists use it for their rows).
class Prefab {
public:
    using Builder = std::function<GameObject&(GameObject* parent)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder, Vector2 size = {})
        : _name(std::move(name)), _builder(std::move(builder)), _size(size) {}

    GameObject& Instantiate(GameObject* parent) const { return _builder(parent); }
    explicit operator bool() const { return static_cast<bool>(_builder); }
    const std::string& Name() const { return _name; }
    Vector2 Size() const { return _size; }

private:
    std::string _name;
    Builder _builder;
    Vector2 _size;
};

}  // namespace pw
