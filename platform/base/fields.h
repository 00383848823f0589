// Named references to a component's public fields, so a test script or the scene dump can
// read and set them without knowing the component's type.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/base/shared_text.h"

// A field of an enumeration over int, read and set as its whole number.
struct EnumField {
    void* field;
    int (*get)(const void* field);
    void (*set)(void* field, int value);
};

// The field as its number: an upgrade's kind reads 0 or 1.
template <typename E>
EnumField EnumFieldOf(E& field) {
    static_assert(std::is_enum_v<E> && std::is_same_v<std::underlying_type_t<E>, int>);
    return {&field, [](const void* f) { return static_cast<int>(*static_cast<const E*>(f)); },
            [](void* f, int value) { *static_cast<E*>(f) = static_cast<E>(value); }};
}

using FieldRef = std::variant<int*, float*, bool*, std::string*, SharedText*, EnumField>;

struct Field {
    std::string_view name;
    FieldRef ref;
};
