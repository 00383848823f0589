/*
 * Drives the house-ad service of a test engine frame by frame and checks when its callbacks and
 * its visible state change. Loads and shows are requested through ads(), and Step then runs the
 * frames in which they finish. Reward handlers add to counters owned by the test, which tell how
 * often a notice arrived.
 */
#include "platform/local/house_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_engine.h"

namespace {

// The house-ad service on a bare engine: loads, shows and the reward notice, frame by frame.
class HouseAdsTest : public ::testing::Test {
protected:
    HouseAdsTest() {
        engine.scene().Load([](Scene&) {});
        engine.backend->Step(1);
    }
    HouseAds& ads() { return engine.engine().houseAds; }
    void Step(int frames) { engine.backend->Step(frames); }
    // A handler of an owner that counts its notices.
    RewardHandler Counting(const void* owner, std::string operation, int& count) {
        // The handler holds a reference to count, so the counter must outlive it. Identity comes
        // from owner and operation, not from the callback.
        return {owner, std::move(operation), [&count](const void*, const AdReward&) { ++count; }};
    }
    void LoadAndShow() {
        ads().LoadAd({}, "unit/0000000001");
        Step(100);
        ASSERT_TRUE(ads().IsLoaded());
        ads().Show();
    }

    TestEngine engine;
    // Only the address serves, as a handler's owner; the value is not read.
    const int owner = 0;
};

TEST_F(HouseAdsTest, StartingAnswersAtTheNextPumpNotAtOnce) {
    int called = 0;
    ads().Initialize([&called] { ++called; });
    EXPECT_EQ(called, 0);
    Step(1);
    EXPECT_EQ(called, 1);
    Step(5);
    EXPECT_EQ(called, 1);
}

TEST_F(HouseAdsTest, ShowingWithNothingLoadedShowsNothing) {
    ads().Show();
    EXPECT_FALSE(ads().showing());
    ads().LoadAd({}, "unit/0000000001");
    ads().Show();
    EXPECT_FALSE(ads().showing()) << "still loading";
}

TEST_F(HouseAdsTest, HandlersAreTheSameByOwnerAndOperationAndDetachingAStrangerIsHarmless) {
    int first = 0, second = 0;
    ads().AttachRewarded(Counting(&owner, "A.One", first));
    ads().DetachRewarded(Counting(&owner, "A.Two", second));
    // Here the address of second serves as a different owner under the same operation name.
    ads().DetachRewarded(Counting(&second, "A.One", second));
    ASSERT_EQ(ads().handlers().size(), 1u);
    ads().DetachRewarded(Counting(&owner, "A.One", second));  // a fresh copy of the first
    EXPECT_TRUE(ads().handlers().empty());
}

TEST_F(HouseAdsTest, EveryListenerHearsAVideoWatchedToTheEndOnceAndOneThatLeavesMeanwhileDoesNot) {
    int stays = 0, leaves = 0;
    ads().AttachRewarded(Counting(&owner, "A.Stays", stays));
    ads().AttachRewarded(Counting(&owner, "A.Leaves", leaves));
    LoadAndShow();
    Step(60);
    ads().DetachRewarded(Counting(&owner, "A.Leaves", leaves));
    // At 60 frames to a second this is the whole length of the video; with the 60 frames already
    // run, it is past its end.
    Step(static_cast<int>(ads().videoSeconds * 60));
    EXPECT_FALSE(ads().showing());
    EXPECT_EQ(stays, 1);
    EXPECT_EQ(leaves, 0);
    Step(600);
    EXPECT_EQ(stays, 1) << "one notice per video";
}

TEST_F(HouseAdsTest, TheBannerStripShowsOnceItsLoadHasFinishedAndStaysAcrossAReload) {
    ads().CreateBanner("unit/0000000002", AdSize::Banner, AdPosition::Bottom).LoadAd({});
    EXPECT_FALSE(ads().bannerShown());
    Step(100);
    EXPECT_TRUE(ads().bannerShown());
    engine.scene().RequestReload();
    Step(2);
    EXPECT_TRUE(ads().bannerShown());
    EXPECT_NE(engine.scene().Find("HouseAdBanner"), nullptr);
}

}  // namespace
