/*
 * Builds the publishing screen and hands its controls to a VideoHandler on the screen's root,
 * which receives the presses of Cancel and Publish. The row of video types starts empty: the
 * handler is given the list of types, the holder and a prefab, and the prefab dresses and places a
 * button when one is made. Texts are passed as whole lists beside their labels, apart from two
 * captions written here once. An Animator flag slides the finished screen in and out.
 */
#include "content/areas.h"
#include "content/look.h"
#include "platform/core/animation.h"
#include "platform/core/particles.h"
#include "videos/vid_choose.h"
#include "videos/video_handler.h"

using namespace look;

namespace {

constexpr Vec2 kTypeButton{240, 380};
// Measured from centre to centre, so buttons 240 wide stand 30 apart.
constexpr float kTypeSpacing = 270;
constexpr float kTypeRowStart = 50;  // from the row's left edge to the first button

// One type button: the thumbnail on a background that shows whether it is chosen, and a lock
// with "Level N" while the type is locked. Placed after the buttons made before it.
Prefab TypeButtonPrefab(const AreaContext& area) {
    // Looked up once and copied into the lambda, which is kept by the handler and runs after this
    // function and its area reference are gone.
    const std::vector<std::string> levelPrefix = area.Texts("publish.requiredLevel");
    return [levelPrefix](GameObject& made) {
        // The new button is already among its parent's children when this runs, so the count less
        // one is its place from 0. Another child in the holder would shift the row; without a
        // parent the place is 0.
        const size_t place = made.parent() ? made.parent()->children().size() - 1 : 0;
        made.transform.anchor = {0, 0.5f};
        // The position is that of the button's centre, hence the half width: 170, 440 and 710 for
        // the first three.
        made.transform.position = {kTypeRowStart + kTypeButton.x / 2 + kTypeSpacing * place, 0, 0};
        made.transform.size = kTypeButton;
        Image& background = made.AddComponent<Image>();
        background.cornerRadius = 26;
        auto& choose = made.AddComponent<VidChoose>();
        choose.background = &background;
        choose.c = {kCard, kAccent};
        background.color = choose.c[0];
        choose.button = &made.AddComponent<Button>();
        choose.button->AddListener("VidChoose.Select", [&choose] { choose.Select(); });
        GivePressPop(*choose.button);

        // Smaller than the button by 24 each way, so a border of 12 shows the background colour
        // that marks the choice.
        Image& thumbnail = Filled(made, "Thumbnail", kCentre, {0, 0}, {216, 356}, kInk);
        thumbnail.cornerRadius = 18;
        thumbnail.raycastTarget = false;
        choose.Image = &thumbnail;

        // The shade lets taps through, so pressing a locked type still reaches Select. The lock
        // icon is its child and goes with it, but the level text below hangs on the button and
        // must be shown and hidden by its own pointer.
        Image& locker = Filled(made, "Locker", kCentre, {0, 0}, {216, 356}, Rgb(0x000000, 0.6f));
        locker.cornerRadius = 18;
        locker.raycastTarget = false;
        Image& lock = Filled(locker.gameObject(), "LockIcon", kCentre, {0, 30}, {90, 90}, kInk);
        lock.sprite = "icon:lock";
        lock.raycastTarget = false;
        choose.locker = &locker.gameObject();
        Text& level = Label(made, "RequiredLevelText", kCentre, {0, -70}, {216, 50}, "", 34, kGold);
        level.bold = true;
        choose.requiredLevel_text = &level;
        choose.requiredLevel_lan = levelPrefix;
    };
}

Text& Caption(GameObject& screen, const std::string& name, float y, const std::string& text) {
    return Label(screen, name, kTop, {0, y}, {960, 50}, text, 34, kMuted, TextAlign::Left);
}

}  // namespace

// The publishing screen "Vids": the row of video types, the description, the price, and the
// Cancel and Publish controls. It slides up over the game and down again.
void BuildPublishScreen(const AreaContext& area) {
    const Vec2 screen = area.canvas.transform.size;
    Image& background = Filled(area.canvas, "Vids", kCentre, {0, 0}, screen, kBackground);
    GameObject& root = background.gameObject();
    root.AddComponent<PanelLayer>().sortingOrder = 20;
    auto& handler = root.AddComponent<VideoHandler>();
    handler.vids = area.content.videoTypes;
    handler.image = &background;
    // The dark set comes first and the light one second, and the line pictures follow the same
    // order, so one index serves both.
    handler.c = {Rgb(0x14141E), Rgb(0xF2F2F7)};
    handler.line = {"line_dark", "line_light"};
    // The price is held between 0 and 1e30, well inside what a float can hold, so the narrowing
    // cast cannot overflow.
    handler.cost_publish = static_cast<float>(area.ConfigNumber("publishMoneyNeeded", 0, 0, 1e30));
    // Closed, the screen waits below the bottom of the screen, where it takes no taps.
    handler.anim = &root.AddComponent<Animator>();
    handler.anim->AddToggle({"isOpened", Pose{}, Pose{{0, -screen.y}, {1, 1}, 0}, 0.35f});

    handler.title = area.Texts("publish.title");
    handler.title_text = &Label(root, "TitleText", kTop, {0, -110}, {960, 90}, "", 64, kInk);
    handler.title_text->bold = true;
    handler.top_vid = &Filled(root, "TopLine", kTop, {0, -190}, {960, 4}, kInk);

    Caption(root, "TypesCaption", -250, area.Text("publish.types"));
    GameObject& types = Area(root, "TypesView", kTop, {0, -500}, {1080, 420});
    types.AddComponent<ScrollView>().horizontal = true;
    types.GetComponent<ScrollView>()->vertical = false;
    // The holder takes the drags that scroll the row.
    types.AddComponent<Image>().color = Rgb(0x000000, 0);
    // Anchor and pivot are both at the left edge, so widening the holder for more types extends it
    // to the right and the first button stays put.
    handler.Content = &Area(types, "Content", {0, 0.5f}, {0, 0}, {1080, 420});
    handler.Content->transform.pivot = {0, 0.5f};
    handler.ChooseVidPrefab = TypeButtonPrefab(area);

    handler.description = area.Texts("publish.description");
    handler.description_text = &Caption(root, "DescriptionCaption", -770, "");
    // A frame in the colour set's shade around a dark field, so typing reads on either set.
    handler.inputBackground = &Filled(root, "InputFrame", kTop, {0, -880}, {972, 132}, kInk);
    handler.inputBackground->cornerRadius = 28;
    handler.inputBackground->raycastTarget = false;
    // Made after the frame and centred on the same point, so it covers the frame's middle: 960 by
    // 120 within 972 by 132 leaves a rim of 6.
    Image& field = Filled(root, "DescriptionInput", kTop, {0, -880}, {960, 120}, kCard);
    field.cornerRadius = 24;
    handler.inptf = &field.gameObject().AddComponent<InputField>();
    // At least one character can be typed, and the upper limit keeps the value within an int.
    handler.inptf->characterLimit =
        static_cast<int>(area.ConfigNumber("descriptionCharacters", 80, 1, 10000));
    Text& typed = field.gameObject().AddComponent<Text>();
    typed.fontSize = 38;
    typed.color = kInk;
    typed.alignment = TextAlign::Left;
    typed.richText = false;
    handler.inputfield = area.Texts("publish.placeholder");
    handler.inputfield_counter = &Label(root, "DescriptionCounter", kTop, {0, -975}, {960, 40}, "",
                                        28, kMuted, TextAlign::Right);

    Label(root, "PriceCaption", kTop, {0, -1060}, {960, 40}, area.Text("publish.price"), 30,
          kMuted);
    handler.cost_t = &Label(root, "CostText", kTop, {0, -1130}, {960, 90}, "", 72, kMoney);
    handler.cost_t->bold = true;
    handler.bottom_vid = &Filled(root, "BottomLine", kTop, {0, -1210}, {960, 4}, kInk);

    // Centred 250 left of the middle, with Publish as far to the right; at 440 wide they leave a
    // gap of 60.
    Image& cancel = Filled(root, "CancelButton", kBottom, {-250, 220}, {440, 130}, kCard);
    cancel.cornerRadius = 65;
    Pressable(cancel.gameObject(), "VideoHandler.VideoOut", [&handler] { handler.VideoOut(); });
    handler.cancel = area.Texts("publish.cancel");
    handler.cancel_text =
        &Label(cancel.gameObject(), "CancelText", kCentre, {0, 0}, {440, 130}, "", 44, kInk);

    Image& publish = Filled(root, "PublishButton", kBottom, {250, 220}, {440, 130}, kAccent);
    publish.cornerRadius = 65;
    handler.PublishButton = &publish.gameObject().AddComponent<Button>();
    handler.PublishButton->AddListener("VideoHandler.Publish", [&handler] { handler.Publish(); });
    GivePressPop(*handler.PublishButton);
    handler.publish = area.Texts("publish.publish");
    handler.publish_text =
        &Label(publish.gameObject(), "PublishText", kCentre, {0, 0}, {440, 130}, "", 44, kInk);
    handler.publish_text->bold = true;
    // Added after the label so that it dims the text along with the button. It takes no taps, so
    // it changes the look alone; stopping the press is up to the Button, which the handler also
    // holds.
    Image& cover = Filled(publish.gameObject(), "PublishDisabler", kCentre, {0, 0}, {440, 130},
                          Rgb(0x000000, 0.45f));
    cover.cornerRadius = 65;
    cover.raycastTarget = false;
    handler.imagePublishDisabler = &cover.gameObject();

    // Shares the Publish button's anchor and position, so move the two together. The handler gets
    // no pointer to it: the effect loops by itself.
    GameObject& notes = Area(root, "NotesParticles", kBottom, {250, 220}, {10, 10});
    auto& sparkle = notes.AddComponent<ParticleSystem>();
    sparkle.loop = true;
    sparkle.look.rate = 18;
    sparkle.look.speed = 160;
    sparkle.look.size = 16;
    sparkle.look.color = kGold;
}
