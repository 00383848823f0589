/*
 * Builds a repeatable list of videos from index arithmetic alone and stores it, with matching
 * preferences, in a data folder. WritePlayedGame sets and saves the preferences first, then writes
 * the list it gets from PlayedVideos, so the same count gives the same list each time.
 */
#include "tests/reliability/played_game.h"

#include <iostream>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "state/save_file.h"

std::vector<Video> PlayedVideos(int count) {
    static const char* const kDescriptions[] = {"", "mój pierwszy film", "cat jumps #fail",
                                                "zażółć gęślą jaźń 🎬"};
    std::vector<Video> videos;
    for (int i = 0; i < count; ++i) {
        std::optional<std::string> description;
        // Videos 3, 10, 17 and so on skip this and start with no description; video 5 gets "mój
        // pierwszy film 5".
        if (i % 7 != 3) description = kDescriptions[i % 4] + std::string(" ") + std::to_string(i);
        // Coming last, this wins over the choice above: video 353 would have no description by the
        // rule of seven, but gets the long one.
        if (i % 101 == 50) description = std::string(300, 'x');
        const float scale = static_cast<float>(i % 13) * 1000.5f;
        // For video 14 the scale is 1000.5, so this sum is 37018.5 + 2000000.
        videos.emplace_back(i % 5, scale, scale / 10, scale / 100, scale * 37 + 1e6f * (i % 3),
                            description, i % 2 == 0, scale * 3);
    }
    return videos;
}

bool WritePlayedGame(const std::string& folder, int count) {
    Log log;
    Files files(folder, Files::Join(folder, "cache"), SystemFileOps(), false);
    Prefs prefs(files, log);
    prefs.SetString("PlayerName", "Ola Kowalska");
    prefs.SetString("PlayerBio", kPlayedBio);
    prefs.SetInt("PlayerAvatar", 2);
    prefs.SetFloat("money", kPlayedMoney);
    prefs.SetFloat("clickPower", 7);
    // No gain per second: the cards would add it to every record each second, and the kill test
    // compares the records with the ones saved here.
    prefs.SetFloat("clickPowerPerSec", 0);
    prefs.SetInt("level", 9);
    prefs.SetFloat("followers", 4321);
    prefs.SetFloat("currentFollows", 321);
    prefs.SetFloat("followersToLevelUp", 5120);
    prefs.SetInt("videos", count);
    prefs.SetInt("tookMoney", 1);
    prefs.SetInt("language", 1);
    // If the preferences cannot be saved, the && leaves the data file untouched.
    const bool saved = prefs.Save() && files.Replace(Files::Join(folder, "data"),
                                                     WriteVideoList(PlayedVideos(count)));
    if (!saved) std::cerr << "cannot write a played game into " << folder << "\n";
    return saved;
}
