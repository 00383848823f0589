// A list laid out from the top down: the object's active children stand one under the other in
// their order, with a gap between them, and the object grows as tall as they need, so a scroll
// view's content follows its list as rows come and go.
#pragma once

#include "platform/scene.h"

class VerticalLayout : public Component {
public:
    std::string_view Kind() const override { return "VerticalLayout"; }
    std::vector<Field> PublicFields() override {
        return {{"spacing", &spacing}, {"padding", &padding}};
    }

    void Update(float) override { Arrange(); }
    // Places the children now; a row removed this frame leaves its place at once.
    void Arrange();

    float spacing = 0;  // between two children
    float padding = 0;  // above the first and below the last
};
