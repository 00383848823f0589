// The salary's sum of unwithdrawn views is kept as the records change, not summed every frame:
// after every kind of change it must read exactly what a sum made afresh over the cards reads.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "app/script_runner.h"
#include "platform/base/exact_sum.h"
#include "tests/support/game_harness.h"
#include "videos/comment_object.h"
#include "videos/video_object.h"
#include "videos/video_swipe.h"

namespace {

struct Change {
    const char* name;
    std::function<void(GameHarness&)> make;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter, which puts
// the name of the change in its messages.
void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

// Needs at least one card in the scene, which the fixture's five videos provide.
VideoObject& FirstCard(GameHarness& game) {
    return *game.scene().FindComponent<VideoObject>();
}

VideoSwipe& Feed(GameHarness& game) {
    return *game.scene().Find("VideoSwipe")->GetComponent<VideoSwipe>();
}

// The unwithdrawn views of the records the cards show, each record once, summed afresh.
float Recounted(GameHarness& game) {
    std::set<const Video*> shown;
    ExactSum sum;
    // Cards without a record are skipped, and a second card on the same record adds nothing
    // because insert then reports false.
    for (const VideoObject* card : game.scene().FindComponents<VideoObject>())
        if (card->v && shown.insert(card->v).second) sum.Add(card->v->ViewsUnWithdrawed);
    return sum.Value();
}

class KeptSumOfViews : public ::testing::TestWithParam<Change> {
protected:
    KeptSumOfViews() {
        game.Step(1);
        // Amounts far apart, whose float sum depends on the order it is made in.
        const float views[] = {16777216.f, 0.1f, 3.5f, 1e-3f, 250000.25f};
        // The first amount is 2 to the power 24, where neighbouring floats lie 2 apart, so adding
        // 0.1 to it in plain float arithmetic would change nothing.
        for (const float unwithdrawn : views)
            game.state().CreateVideo(0, 0, 0, 0, 0, "a", unwithdrawn);
        game.state().clickPower = 0.3f;
        game.state().clickPowerPerSec = 1.7f;
        game.Step(2);
    }
    void ExpectKeptIsRecounted(const std::string& after) {
        const float kept = game.state().SumOfViews();
        // Compares bits, so even a difference in the last place fails. The bits would print as
        // bare integers, hence the float values in the message.
        EXPECT_EQ(std::bit_cast<uint32_t>(kept), std::bit_cast<uint32_t>(Recounted(game)))
            << after << ": kept " << kept << ", recounted " << Recounted(game);
    }
    GameHarness game;
};

TEST_P(KeptSumOfViews, ReadsAsASumMadeAfresh) {
    ExpectKeptIsRecounted("at the start");
    const float before = game.state().SumOfViews();
    // Guards against an empty agreement: with no cards counted, both sums would be 0 and match.
    ASSERT_GT(before, 16777216.f);
    GetParam().make(game);
    // Checked before the test runs another frame, so the kept sum may not lag behind the change.
    // The later check finds records that have dropped out of the count or drifted since.
    ExpectKeptIsRecounted(GetParam().name);
    // Frames with the gain per second go on changing the records it counts.
    game.Step(130);
    ExpectKeptIsRecounted(std::string(GetParam().name) + ", two seconds later");
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfChange, KeptSumOfViews,
    ::testing::Values(
        Change{"a tap on a card", [](GameHarness& game) { FirstCard(game).Click(); }},
        Change{"the gain per second", [](GameHarness& game) { game.Step(61); }},
        Change{"a gain while away",
               [](GameHarness& game) { FirstCard(game).ClickPerSecOffline(); }},
        Change{"a liked comment",
               [](GameHarness& game) {
                   game.scene().CreateObject("Comment").AddComponent<CommentObject>().LikeComment();
               }},
        Change{"a withdrawal", [](GameHarness& game) { game.state().WithdrawMoney(1); }},
        Change{"a video published",
               [](GameHarness& game) { game.state().CreateVideo(0, 0, 0, 0, 0, "b", 12.75f); }},
        Change{"the cards let go of",
               [](GameHarness& game) {
                   // Recounted goes by the cards and not by the stored videos, so the kept sum
                   // must leave out a record once its card is gone.
                   Feed(game).DeleteAllPanels();
                   game.Step(1);
               }},
        Change{"the cards made again",
               [](GameHarness& game) {
                   Feed(game).DeleteAllPanels();
                   game.Step(1);
                   // The same records come back on new cards and must be counted again, once each.
                   Feed(game).AfterLoad();
               }},
        Change{"a script setting a card's record",
               [](GameHarness& game) {
                   std::ostringstream out, err;
                   // The script writes the field by its path, without going through a tap, a gain
                   // or a withdrawal, and the kept sum has to notice that as well.
                   ScriptRunner runner(
                       game.engine(), [&](float dt) { game.Step(1, dt); }, out);
                   std::istringstream script(
                       "set VideoSwipe/VideoPrefab/VideoObject.ViewsUnWithdrawed 99.5\n");
                   // A failure here returns from the lambda only, and the test goes on to its next
                   // check.
                   ASSERT_EQ(runner.Run(script, "set.txt", err), 0) << err.str();
               }},
        Change{"a start on the saved game", [](GameHarness& game) {
                   game.state().Save();
                   // The sum must be built again from the loaded records, with nothing carried
                   // over from before the restart.
                   game.Restart();
                   game.Step(2);
               }}));

}  // namespace
