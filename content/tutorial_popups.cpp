#include "content/areas.h"
#include "content/look.h"
#include "content/popup_builder.h"
#include "platform/core/animation.h"
#include "shell/guide_mark.h"
#include "shell/tutorial.h"
#include "videos/video_handler.h"

using namespace look;

namespace {

constexpr float kCardWidth = 980;
constexpr float kCardHeight = 330;       // with a Next control
constexpr float kShortCardHeight = 260;  // without
constexpr float kHideSeconds = 0.5f;     // a hidden pop-up fades for this long, then goes
// Room between a pop-up and the control it points at for the guide's arrow.
constexpr float kArrowRoom = 110;
// Where the card's near edge stands from its anchor's edge of the screen. Above the bottom bar,
// its "+" and the arrow at it:
constexpr float kOverBottomBar = kBannerStrip + kBottomBarHeight + kArrowRoom;
// Under the status line, over the top of the video: the middle, where a tap lands, and the
// video's counts at its foot stay clear.
constexpr float kUnderTopBar = -(kTopBarHeight + 40);
// Over the publishing screen, between the price and the Cancel and Publish controls (130 high,
// their middle 220 up), with the arrow's room over them.
constexpr float kOverPublishControls = 220 + 65 + kArrowRoom;
constexpr int kPopUpCount = 11;

// Where each pop-up stands, so it never hides what its step speaks of: at the centre, the top or
// the bottom of the screen, its edge y from there. The guide's arrow points at the one control
// a step asks for or names, from the side where there is room for it.
struct PopUpPlace {
    Vec2 anchor;
    float y;
    bool next;            // a Next control moves on to the next step
    const char* control;  // what the arrow points at; null for nothing
    bool fromAbove;       // the arrow stands over the control (else under it)
};

constexpr PopUpPlace kPlaces[kPopUpCount] = {
    {kCentre, 0, true, nullptr, true},                                 // 1 welcome
    {kTop, kUnderTopBar, true, nullptr, true},                         // 2 the status line
    {kBottom, kOverBottomBar, true, nullptr, true},                    // 3 the bottom bar
    {kBottom, kOverBottomBar, false, "NewVidButton", true},            // 4 opening the screen
    {kBottom, kOverPublishControls, false, "DescriptionInput", true},  // 5 typing five letters
    {kBottom, kOverPublishControls, false, "TypesView", true},         // 6 choosing a type
    {kBottom, kOverPublishControls, false, "PublishButton", true},     // 7 publishing
    {kTop, kUnderTopBar, true, nullptr, true},                         // 8 the new video
    {kTop, kUnderTopBar, false, "bRevenue", false},  // 9 to 11 move on by themselves
    {kTop, kUnderTopBar, false, "UpgradesButton", true},
    {kTop, kUnderTopBar, false, nullptr, true},
};

// One pop-up: a card with the step's text, its number and, where the step waits for nothing
// else, a Next control, or else a cross that hides it. Hidden at first.
popUp PopUp(const AreaContext& area, GameObject& root, tutorial& guide, int step) {
    const PopUpPlace& place = kPlaces[step - 1];
    const std::string name = "TutorialPopUp" + std::to_string(step);
    const Vec2 size{kCardWidth, place.next ? kCardHeight : kShortCardHeight};
    Image& card = Filled(root, name, place.anchor, {0, place.y}, size, kPopupCard);
    card.cornerRadius = 32;
    GameObject& panel = card.gameObject();
    panel.transform.pivot = place.anchor;
    Image& strip = Filled(panel, name + "Strip", kTop, {0, -4}, {kCardWidth - 64, 8}, kAccent);
    strip.cornerRadius = 4;
    strip.raycastTarget = false;

    Popup& popup = panel.AddComponent<Popup>();
    popup.numericParameter = true;
    popup.fadeSeconds = kHideSeconds;
    popup.shade = &panel.AddComponent<Animator>();
    popup.shade->AddToggle(
        {popup.parameter, Pose{}, Pose{{0, -60}, {0.94f, 0.94f}, 0}, kHideSeconds, Ease::OutBack});

    Label(panel, name + "Step", {0, 1}, {90, -44}, {120, 40},
          std::to_string(step) + " / " + std::to_string(kPopUpCount), type::kCaption, kMuted);
    // The text's box lies between the step's line and the Next control, so a larger text size
    // grows it into neither.
    Text& text = Label(panel, name + "Text", kCentre, {0, place.next ? 18.f : -20.f}, {900, 160},
                       "", type::kBody, kInk);

    // A pop-up that only its Next moves on has no cross: hidden by one, it would leave the
    // guide waiting at its step for the whole run. The others wait for what the player does
    // anyway, so their cross only clears the view.
    if (!place.next) {
        Image& close = Filled(panel, name + "Close", {1, 1}, {-50, -44}, {48, 48}, kMuted);
        close.sprite = "icon:times";
        close.preserveAspect = true;
        Pressable(close.gameObject(), "tutorial.TurnOff",
                  [&guide, &popup] { guide.TurnOff(&popup); });
    } else {
        Image& next = Filled(panel, name + "Next", {1, 0}, {-160, 60}, {240, 80}, kAccent);
        next.cornerRadius = 40;
        Text& label = Label(next.gameObject(), name + "NextText", kCentre, {0, 0}, {240, 80}, "",
                            type::kBody, kInk);
        label.bold = true;
        area.Translated(label, "tutorial.next");
        Pressable(next.gameObject(), "tutorial.ClickButton",
                  [&guide, step] { guide.ClickButton(step + 1); });
    }
    panel.SetActive(false);
    return {&popup, &text, area.Texts("tutorial.pop" + std::to_string(step))};
}

// The first-run language choice: its title in both languages, as the player has not chosen
// yet, and a control per language, each named in its own language.
Popup& LanguageChoice(const AreaContext& area, GameObject& root, tutorial& guide) {
    const BuiltPopup built = BuildPopup(root, "StartTut", {0, 0}, {900, 760}, 41);
    built.popup.numericParameter = true;
    GameObject& card = built.card;
    const std::vector<std::string> title = area.Texts("tutorial.chooseLanguage");
    Image& globe = Filled(card, "StartTutIcon", kTop, {0, -110}, {110, 110}, kTeal);
    globe.sprite = "icon:globe";
    globe.preserveAspect = true;
    globe.raycastTarget = false;
    Label(card, "StartTutTitle", kTop, {0, -250}, {820, 120}, title[0] + "\n" + title[1],
          type::kValue, kInk)
        .bold = true;

    const std::vector<std::string> english = area.Texts("settings.english");
    const std::vector<std::string> polish = area.Texts("settings.polish");
    const struct {
        const char* name;
        const std::string& label;
        float y;
        int language;
    } choices[] = {{"StartTutEnglish", english[0], 330, 0}, {"StartTutPolish", polish[1], 150, 1}};
    for (const auto& choice : choices) {
        Image& pill = Filled(card, choice.name, kBottom, {0, choice.y}, {640, 140}, Rgb(0x34344A));
        pill.cornerRadius = 70;
        Label(pill.gameObject(), std::string(choice.name) + "Text", kCentre, {0, 0}, {640, 140},
              choice.label, type::kValue, kInk)
            .bold = true;
        const int language = choice.language;
        Pressable(pill.gameObject(), "tutorial.SetLanguage",
                  [&guide, language] { guide.SetLanguage(language); });
    }
    return built.popup;
}

// The arrow over every pop-up that points at the control of the step.
void Arrow(const AreaContext& area, GameObject& root, tutorial& guide) {
    auto& mark = root.AddComponent<GuideMark>();
    mark.guide = &guide;
    for (const PopUpPlace& place : kPlaces)
        mark.targets.push_back(
            {place.control ? area.scene.Find(place.control) : nullptr, place.fromAbove});
    Image& arrow = Filled(root, "GuideArrow", kCentre, {0, 0}, {64, 72}, kAccent);
    arrow.preserveAspect = true;
    arrow.raycastTarget = false;
    arrow.gameObject().SetActive(false);
    mark.arrow = &arrow;
    mark.downSprite = "icon:arrow-down";
    mark.upSprite = "icon:arrow-up";
}

}  // namespace

// The first-run guide over every panel, the publishing screen included. Opening the publishing
// screen is what step 4 asks for, so that control reports to the guide while it is there; the
// screen reports the typing and the publishing of steps 5 and 7 itself.
void BuildTutorial(const AreaContext& area) {
    GameObject& root = Area(area.canvas, "tutorial", kCentre, {0, 0}, area.canvas.transform.size);
    root.AddComponent<PanelLayer>().sortingOrder = 40;
    auto& guide = root.AddComponent<tutorial>();
    guide.startTut = &LanguageChoice(area, root, guide);
    for (int step = 1; step <= kPopUpCount; ++step)
        guide.pops.push_back(PopUp(area, root, guide, step));
    Arrow(area, root, guide);

    if (auto* screen = area.Find<VideoHandler>("Vids")) screen->tut = root.id();
    Scene& scene = area.scene;
    if (auto* open = area.Find<Button>("NewVidButton"))
        open->AddListener("tutorial.ClickButton", [&scene] {
            if (tutorial* live = Live<tutorial>(scene, "tutorial")) live->ClickButton(5);
        });
}
