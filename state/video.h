// One published video: its counts, its description and the player's heart on it.
// Saved to the save file member by member under these names, in this order.
#pragma once

#include <cstdint>

#include "platform/base/block_list.h"
#include "platform/base/shared_text.h"

// How many cards show a record now. It belongs to the running game, not to the video: it is
// neither saved nor compared, and a copy of a record is shown by none.
struct ShownOnCards {
    uint16_t count = 0;

    ShownOnCards() = default;
    ShownOnCards(const ShownOnCards&) noexcept {}
    ShownOnCards& operator=(const ShownOnCards&) noexcept { return *this; }
    bool operator==(const ShownOnCards&) const { return true; }
};

struct Video {
    int Type = 0;
    float Likes = 0;
    float Comments = 0;
    float Shares = 0;
    float Views = 0;
    // A video written by an older build may carry no description at all.
    SharedText Description;
    bool IsFollowed = false;
    ShownOnCards cards;  // where the game state counts the record in its sums
    float ViewsUnWithdrawed = 0;

    Video() = default;
    Video(int type, float likes, float comments, float shares, float views, SharedText description,
          bool isFollowed, float viewsUnWithdrawed)
        : Type(type),
          Likes(likes),
          Comments(comments),
          Shares(shares),
          Views(views),
          Description(std::move(description)),
          IsFollowed(isFollowed),
          ViewsUnWithdrawed(viewsUnWithdrawed) {}

    bool operator==(const Video&) const = default;
};
// The card count sits in the padding after IsFollowed: a block of the list stays 2,048 records
// of 56 bytes, below the size from which every block would be fresh pages (on a 64-bit
// machine; the browser's 32-bit one has smaller records still).
static_assert(sizeof(void*) != 8 || sizeof(Video) == 56);

// The game's videos in publishing order, each where it was made for as long as it is kept.
using VideoList = BlockList<Video>;
