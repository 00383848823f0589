/*
 * Builds a hidden banner of a card, three labels and two confetti bursts, and gives the
 * Celebration component pointers to the parts it drives. The labels start empty, and the card and
 * its stripe let taps through. The confetti hang from the root rather than the card, but the
 * toggle sits on the root and so moves card and confetti together. The root is switched off last,
 * once everything is wired.
 */
#include "content/areas.h"
#include "content/look.h"
#include "platform/core/animation.h"
#include "platform/core/particles.h"
#include "shell/celebration.h"

using namespace look;

void BuildCelebration(const AreaContext& area) {
    GameObject& root = Area(area.canvas, "Celebration", kCentre, {0, 260}, {720, 340});
    // Over the panels and their popups, under the guide; it never takes a tap.
    root.AddComponent<PanelLayer>().sortingOrder = 30;
    auto& celebration = root.AddComponent<Celebration>();

    Image& card = Filled(root, "CelebrationCard", kCentre, {0, 0}, {720, 340}, kPopupCard);
    card.cornerRadius = 36;
    card.raycastTarget = false;
    Image& stripe =
        Filled(card.gameObject(), "CelebrationStripe", kTop, {0, -6}, {720, 12}, kAccent);
    stripe.cornerRadius = 6;
    stripe.raycastTarget = false;
    celebration.title =
        &Label(card.gameObject(), "CelebrationTitle", kTop, {0, -78}, {660, 70}, "", 52, kInk);
    celebration.title->bold = true;
    celebration.figure = &Label(card.gameObject(), "CelebrationFigure", kCentre, {0, -10},
                                {660, 130}, "", 110, kGold);
    celebration.figure->bold = true;
    celebration.figure->richText = false;
    celebration.unit =
        &Label(card.gameObject(), "CelebrationUnit", kBottom, {0, 50}, {660, 50}, "", 34, kMuted);
    celebration.unit->richText = false;

    // Confetti in the game's gold and accent bursting out of the banner.
    for (const Color colour : {kGold, kAccent}) {
        GameObject& effect = Area(root, "CelebrationConfetti", kCentre, {0, 0}, {10, 10});
        BurstEffect(colour, 45, 1.2f, 24)(effect);
        auto& burst = *effect.GetComponent<ParticleSystem>();
        burst.look.speed = 700;
        burst.look.lifetime = 1.1f;
        celebration.confetti.push_back(&burst);
    }

    celebration.anim = &root.AddComponent<Animator>();
    // The second pose is the closed one: 60 units lower, at 0.6 scale and fully faded. Its time is
    // Celebration's own constant, so the component and the animation agree on how long leaving
    // takes.
    celebration.anim->AddToggle({"isOpened", Pose{}, Pose{{0, -60}, {0.6f, 0.6f}, 0},
                                 Celebration::kLeaveSeconds, Ease::OutBack});
    const char* keys[] = {"celebration.purchase", "celebration.levelUp", "celebration.deal"};
    // The order of keys fixes the index that titles_s and sounds share: 0 is a purchase, 1 a
    // level-up, 2 a deal.
    for (int moment = 0; moment < 3; ++moment)
        celebration.titles_s[moment] = area.Texts(keys[moment]);
    // The level-up's own sound is the level rule's; a purchase and a deal ring the till.
    celebration.sounds[0] = celebration.sounds[2] = "buy";
    root.SetActive(false);
}
