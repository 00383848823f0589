#include "content/popup_builder.h"

#include "content/look.h"
#include "platform/animation.h"
#include "platform/ui.h"

BuiltPopup BuildPopup(GameObject& canvas, const std::string& name, Vec2 cardPosition, Vec2 cardSize,
                      int sortingOrder) {
    Image& shade = Filled(canvas, name, look::kCentre, {0, 0}, canvas.transform.size, look::kShade);
    GameObject& root = shade.gameObject();
    root.AddComponent<PanelLayer>().sortingOrder = sortingOrder;
    Image& card =
        Filled(root, name + "Card", look::kCentre, cardPosition, cardSize, look::kPopupCard);
    card.cornerRadius = 36;
    Popup& popup = root.AddComponent<Popup>();
    popup.shade = &root.AddComponent<Animator>();
    popup.shade->AddToggle({popup.parameter, Pose{}, Pose{{}, {1, 1}, 0}, popup.fadeSeconds});
    popup.card = &card.gameObject().AddComponent<Animator>();
    popup.card->AddToggle({popup.parameter, Pose{}, Pose{{0, -90}, {0.92f, 0.92f}, 1},
                           popup.fadeSeconds, Ease::OutBack});
    root.SetActive(false);
    return {popup, card.gameObject()};
}
