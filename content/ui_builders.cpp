/*
 * Makes canvas objects from small pieces that build on one another: Area adds and places a child,
 * Filled and Label put an image or a text on one, and WarningStrip and PressArea start from
 * Filled. Apart from Area, the builders that add a child return the new component, and callers go
 * on to adjust it or reach its object through gameObject(). BurstEffect builds nothing itself; its
 * template does the work when it is later run on an object.
 */
#include "content/ui_builders.h"

#include "platform/core/animation.h"
#include "platform/core/particles.h"
#include "platform/core/press_pop.h"

// Each byte is shifted down, masked and divided by 255, so Rgb(0xFF8000) gives about {1, 0.502, 0,
// 1}. Bits above the low 24 are dropped; transparency comes only from alpha.
Color Rgb(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
}

GameObject& Area(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& area = parent.AddChild(std::move(name));
    area.transform.anchor = anchor;
    area.transform.position = {position.x, position.y, 0};
    area.transform.size = size;
    return area;
}

Image& Filled(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
              Color color) {
    Image& image = Area(parent, std::move(name), anchor, position, size).AddComponent<Image>();
    image.color = color;
    return image;
}

Image& WarningStrip(GameObject& parent, const std::string& name, Vec2 anchor, float y, float height,
                    Color color, std::string icon, Color iconColor, int order) {
    // The width is read from the parent once, so the parent needs its size before the strip is
    // made.
    Image& strip = Filled(parent, name, anchor, {0, y}, {parent.transform.size.x, height}, color);
    strip.raycastTarget = false;
    GameObject& root = strip.gameObject();
    root.AddComponent<PanelLayer>().sortingOrder = order;
    Image& mark = Filled(root, name + "Icon", {0, 0.5f}, {70, 0}, {48, 48}, iconColor);
    mark.sprite = std::move(icon);
    mark.preserveAspect = true;
    mark.raycastTarget = false;
    return strip;
}

Text& Label(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
            std::string text, float fontSize, Color color, TextAlign align) {
    Text& label = Area(parent, std::move(name), anchor, position, size).AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = align;
    return label;
}

Prefab BurstEffect(Color color, int count, float seconds, float size) {
    // Captured by value, because the template runs after this call's arguments are gone.
    return [=](GameObject& made) {
        made.transform.size = {10, 10};
        auto& burst = made.AddComponent<ParticleSystem>();
        burst.duration = seconds;
        burst.look.burst = count;
        burst.look.rate = 0;
        burst.look.color = color;
        burst.look.size = size;
    };
}

Button& Pressable(GameObject& object, std::string operation, std::function<void()> call) {
    auto& button = object.AddComponent<Button>();
    button.AddListener(std::move(operation), std::move(call));
    GivePressPop(button);
    return button;
}

Button& PressArea(GameObject& parent, std::string name, Image& picture, Vec2 size,
                  std::string operation, std::function<void()> call) {
    // Anchor and position are copied as plain numbers, so they match the picture only under a
    // parent laid out like the picture's own. Moving the picture later does not move the area.
    const Transform& shown = picture.gameObject().transform;
    picture.raycastTarget = false;
    // Alpha 0 keeps the area unseen, while it takes the presses the picture has just given up.
    Image& area = Filled(parent, std::move(name), shown.anchor,
                         {shown.position.x, shown.position.y}, size, {0, 0, 0, 0});
    auto& button = area.gameObject().AddComponent<Button>();
    button.AddListener(std::move(operation), std::move(call));
    // The pop goes on the picture, since popping the unseen area would show nothing. The feedback
    // holds a reference to it, so the picture must last as long as the button can be pressed.
    auto& pop = picture.gameObject().AddComponent<PressPop>();
    button.feedback = [&pop] { pop.Play(); };
    return button;
}

Animator& PopState(GameObject& object, const std::string& state) {
    auto& pop = object.AddComponent<Animator>();
    // Only registers the state; it moves when someone plays it by name. A picture 100 wide grows
    // to 118 at 0.08 and is back to 100 at 0.24, ending on the pose it began with.
    pop.AddState(state, {{0, Pose{}},
                         {0.08f, Pose{{}, {1.18f, 1.18f}}, Ease::OutCubic},
                         {0.24f, Pose{}, Ease::OutBack}});
    return pop;
}
