/*
 * Checks how a vertical layout stacks its rows and sizes the list around them, and how a scroll
 * view keeps that list within its ends. Changes to rows reach the layout when the engine steps a
 * frame, so tests step before reading positions.
 */
#include <gtest/gtest.h>

#include "platform/core/ui.h"
#include "tests/support/test_engine.h"

namespace {

// A scroll view 300 high over a list of rows 100 high, 10 apart, 20 from the list's ends.
class ListTest : public ::testing::Test {
protected:
    ListTest() {
        view.transform.size = {400, 300};
        scroll = &view.AddComponent<ScrollView>();
        list.transform.anchor = list.transform.pivot = {0.5f, 1};
        list.transform.size = {400, 0};
        layout = &list.AddComponent<VerticalLayout>();
        layout->spacing = 10;
        layout->padding = 20;
        for (int i = 0; i < 5; ++i) {
            GameObject& row = list.AddChild("row");
            row.transform.size = {400, 100};
            rows.push_back(&row);
        }
        t.backend->Step(1);
    }
    // The top edge lies (1 - pivot.y) of the scaled height above the position, so a shrunk row is
    // measured as drawn.
    float TopOf(int i) const {
        const Transform& r = rows[i]->transform;
        return r.position.y + (1 - r.pivot.y) * r.size.y * r.scale.y;
    }

    // Must stay declared before view and list, whose initialisers create objects in its scene.
    TestEngine t;
    GameObject& view = t.scene().CreateObject("List");
    GameObject& list = view.AddChild("Rows");
    ScrollView* scroll = nullptr;
    VerticalLayout* layout = nullptr;
    std::vector<GameObject*> rows;
};

TEST_F(ListTest, StacksTheShownRowsFromTheTopAndHoldsThemAll) {
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TopOf(i), -(20 + i * 110.f)) << "row " << i;
    EXPECT_EQ(list.transform.size.y, 20 + 5 * 100 + 4 * 10 + 20);

    // Row 2 moves up to 20 + 110 = 130; row 3 follows at 240 and takes 50, which puts row 4 at
    // 300.
    rows[1]->SetActive(false);
    rows[3]->transform.scale = {0.5f, 0.5f, 0};
    t.backend->Step(1);
    EXPECT_EQ(TopOf(2), -130) << "a hidden row leaves no gap";
    EXPECT_EQ(TopOf(4), -(130 + 110 + 50 + 10)) << "a shrinking row takes its shrunk height";
}

TEST_F(ListTest, AFingerDragScrollsWithinTheListAndAShorterListScrollsBack) {
    scroll->OnBeginDrag({{0, 0}, {0, 0}});
    scroll->OnDrag({{0, 0}, {0, 150}});
    EXPECT_EQ(list.transform.position.y, 150);
    // The list is 580 high in a view of 300, so the offset stops at 280.
    scroll->OnDrag({{0, 0}, {0, 900}});
    EXPECT_EQ(list.transform.position.y, 580 - 300) << "no further than the last row";
    scroll->OnDrag({{0, 0}, {0, -900}});
    EXPECT_EQ(list.transform.position.y, 0);

    // Starts from the far end, so that the list shrinking to 20 + 100 + 20 = 140 has to pull the
    // offset back.
    scroll->ScrollBy({0, 280});
    for (int i = 1; i < 5; ++i)
        rows[i]->SetActive(false);
    t.backend->Step(1);
    EXPECT_EQ(list.transform.position.y, 0) << "one row fits: nothing to scroll";

    scroll->ScrollBy({0, 100});
    scroll->ScrollToStart();
    EXPECT_EQ(list.transform.position.y, 0);
}

}  // namespace
