// The names and ids of the records the game writes for its list of videos, shared by the
// writer and the fast reader of that exact layout (state/save_file_layout.cpp) and by the
// general reader's mapping onto videos (state/save_file.cpp).
//
// The names a .NET game of this kind writes for these types: its scripts build into the
// assembly "Assembly-CSharp" (version 0.0.0.0, no culture, no strong name), and Video is in no
// namespace. List<T> lives in the core library, so its record names no library; its
// type name carries the argument's assembly-qualified name. On the wire:
//   library   Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null
//   list      System.Collections.Generic.List`1[[Video, Assembly-CSharp, Version=0.0.0.0,
//             Culture=neutral, PublicKeyToken=null]]       (one line, one space after each comma)
//   _items    Video[] in the game's library; its elements Video in the game's library
#pragma once

#include <cstdint>
#include <string_view>

namespace save_layout {

constexpr std::string_view kGameAssembly =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kVideoClass = "Video";

// The ids .NET hands out for this graph: the list, then the game's library (taken while the
// list's member types are collected), then the array, then the videos in the order the array
// names them, then the descriptions in the order the videos are written.
constexpr int32_t kListId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kItemsId = 3;
constexpr int32_t kFirstVideoId = 4;

}  // namespace save_layout
