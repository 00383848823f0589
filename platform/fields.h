// Named references to a component's public fields, so a test script or the scene dump can
// read and set them without knowing the component's type.
#pragma once

#include <string>
#include <string_view>
#include <variant>

using FieldRef = std::variant<int*, float*, bool*, std::string*>;

struct Field {
    std::string_view name;
    FieldRef ref;
};
