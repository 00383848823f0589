// Fixes where an object is drawn: before its first frame it draws its subtree in the given order
// among the scene's layers, above every layer of a lower order, whatever its place in the scene.
#pragma once

#include "platform/core/scene.h"

class orderInLayer : public Component {
public:
    std::string_view Kind() const override { return "orderInLayer"; }
    std::vector<Field> PublicFields() override { return {{"order", &order}}; }

    // Gives the object a layer of its own, if it has none, drawn in `order`.
    void Start() override;

    int order = 0;
};
