// Writes a played-looking game into a data folder: a save file of COUNT videos and the
// preferences that go with it, as the game itself writes them. The kill test starts the game
// on it, and the fuzzing corpora are seeded from it.
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "state/save_file.h"

namespace {

// Videos of every kind: counts from none to huge, descriptions absent, empty, long and Polish.
std::vector<Video> SomeVideos(int count) {
    static const char* const kDescriptions[] = {"", "mój pierwszy film", "cat jumps #fail",
                                                "zażółć gęślą jaźń 🎬"};
    std::vector<Video> videos;
    for (int i = 0; i < count; ++i) {
        std::optional<std::string> description;
        if (i % 7 != 3) description = kDescriptions[i % 4] + std::string(" ") + std::to_string(i);
        if (i % 101 == 50) description = std::string(300, 'x');
        const float scale = static_cast<float>(i % 13) * 1000.5f;
        videos.emplace_back(i % 5, scale, scale / 10, scale / 100, scale * 37 + 1e6f * (i % 3),
                            description, i % 2 == 0, scale * 3);
    }
    return videos;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[2]) < 0) {
        std::cerr << "usage: make_save DATA_FOLDER VIDEO_COUNT\n";
        return 2;
    }
    const std::string folder = argv[1];
    const int count = std::atoi(argv[2]);
    Log log;
    Files files(folder, Files::Join(folder, "cache"), SystemFileOps(), false);
    Prefs prefs(files, log);
    prefs.SetString("PlayerName", "Ola Kowalska");
    prefs.SetString("PlayerBio", "Filmy o kotach, codziennie.");
    prefs.SetInt("PlayerAvatar", 2);
    prefs.SetFloat("money", 12345.5f);
    prefs.SetFloat("clickPower", 7);
    prefs.SetFloat("clickPowerPerSec", 3.5f);
    prefs.SetInt("level", 9);
    prefs.SetFloat("followers", 4321);
    prefs.SetFloat("currentFollows", 321);
    prefs.SetFloat("followersToLevelUp", 5120);
    prefs.SetInt("videos", count);
    prefs.SetInt("tookMoney", 1);
    prefs.SetInt("language", 1);
    const bool saved = prefs.Save() && files.Replace(Files::Join(folder, "data"),
                                                     WriteVideoList(SomeVideos(count)));
    if (!saved) std::cerr << "make_save: cannot write into " << folder << "\n";
    return saved ? 0 : 1;
}
