// One published video: its counts, its description and the player's heart on it.
// Saved to the save file member by member under these names, in this order.
#pragma once

#include "platform/base/block_list.h"
#include "platform/base/shared_text.h"

struct Video {
    int Type = 0;
    float Likes = 0;
    float Comments = 0;
    float Shares = 0;
    float Views = 0;
    // A video written by an older build may carry no description at all.
    SharedText Description;
    bool IsFollowed = false;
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

// The game's videos in publishing order, each where it was made for as long as it is kept.
using VideoList = BlockList<Video>;
