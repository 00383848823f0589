// The list the videos are kept in: an element stays where it was made while the list grows,
// every element made is let go of exactly once, and a list filled in place by two threads is
// the list they made. Blocks of four elements here, so that a few elements span several.
#include "platform/base/block_list.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Counts the elements alive, so that one let go of twice or never shows.
struct Counted {
    // One count for the whole program, so tests that rely on it first assert that it is zero.
    static inline int alive = 0;
    std::string name;

    Counted() : Counted("") {}
    explicit Counted(std::string n) : name(std::move(n)) { ++alive; }
    // Declaring a copy constructor means no move constructor is generated: moving a Counted copies
    // it, and the source stays in the count until it is destroyed.
    Counted(const Counted& other) : name(other.name) { ++alive; }
    // Assignment neither makes nor ends an element, so the count stays as it is.
    Counted& operator=(const Counted&) = default;
    ~Counted() { --alive; }
    bool operator==(const Counted&) const = default;
};

using List = BlockList<Counted, 4>;

std::vector<std::string> Names(const List& list) {
    std::vector<std::string> names;
    for (const Counted& each : list)
        names.push_back(each.name);
    return names;
}

TEST(BlockList, AnElementStaysWhereItWasMadeWhileTheListGrows) {
    List list;
    std::vector<const Counted*> places;
    // Nineteen elements fill four blocks of four and put three in a fifth, so the list has to grow
    // past a block's end several times.
    for (int i = 0; i < 19; ++i)
        places.push_back(&list.emplace_back(std::to_string(i)));
    ASSERT_EQ(list.size(), 19u);
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(&list[i], places[i]) << i;
        EXPECT_EQ(&*(list.begin() + static_cast<ptrdiff_t>(i)), places[i]) << i;
        EXPECT_EQ(list[i].name, std::to_string(i));
    }
    EXPECT_EQ(list.end() - list.begin(), 19);
    EXPECT_EQ(&list.front(), places.front());
    EXPECT_EQ(&list.back(), places.back());
    list.pop_back();
    list.push_back(Counted("again"));
    EXPECT_EQ(&list.back(), places.back()) << "the place let go of is made again";
}

TEST(BlockList, EveryElementMadeIsLetGoOfOnce) {
    ASSERT_EQ(Counted::alive, 0);
    {
        // The five temporaries in the braces are gone by the end of this statement, leaving just
        // the list's own five elements to count.
        List list{Counted("a"), Counted("b"), Counted("c"), Counted("d"), Counted("e")};
        EXPECT_EQ(Counted::alive, 5);
        list.resize(9);
        EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "c", "d", "e", "", "", "", ""}));
        list.resize(2);
        EXPECT_EQ(Counted::alive, 2);

        List copy = list;
        List assigned{Counted("x")};
        assigned = list;
        EXPECT_EQ(copy, list);
        EXPECT_EQ(assigned, list);
        // Two elements each in list, copy and assigned; the "x" that assigned began with no longer
        // adds one.
        EXPECT_EQ(Counted::alive, 6);

        const Counted* kept = &list[1];
        List moved = std::move(list);
        EXPECT_EQ(&moved[1], kept) << "a list moved keeps its elements where they are";
        EXPECT_TRUE(list.empty());
        // Starts with elements of its own, so the move assignment has to let go of "y" and "z" as
        // well as take over "a" and "b".
        List movedInto{Counted("y"), Counted("z")};
        movedInto = std::move(moved);
        EXPECT_EQ(Names(movedInto), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(Counted::alive, 6);

        copy.clear();
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(Counted::alive, 4);
        copy.assign(assigned.begin(), assigned.end());
        EXPECT_EQ(copy, assigned);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(BlockList, RoomFilledInPlaceByTwoThreadsIsTheListTheyMade) {
    ASSERT_EQ(Counted::alive, 0);
    {
        List list{Counted("first")};
        list.MakeRoom(10);
        // Indexed by position in the list: 0 is the element already there, and 1 to 10 are the
        // room just made.
        const auto places = list.places();
        // Fills from up to but not including to, building each element directly in its place
        // without changing the list's size.
        const auto fill = [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i)
                ::new (static_cast<void*>(places[i])) Counted(std::to_string(i));
        };
        // The ranges meet at 6, in the middle of the block holding 4 to 7, so both threads build
        // elements in one block.
        std::thread second(fill, 6, 11);
        fill(1, 6);
        // Both ranges must be fully built before Adopt, which turns the ten places into elements
        // the list will read and destroy.
        second.join();
        EXPECT_EQ(list.size(), 1u) << "places are not elements before they are counted in";
        list.Adopt(10);
        ASSERT_EQ(list.size(), 11u);
        EXPECT_EQ(Names(list), (std::vector<std::string>{"first", "1", "2", "3", "4", "5", "6", "7",
                                                         "8", "9", "10"}));
        EXPECT_EQ(Counted::alive, 11);
    }
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
