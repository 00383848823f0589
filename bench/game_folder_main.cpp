// Writes a data folder holding a game saved with N videos, for measuring the window from
// outside (bench/play_in_window): zumbly_game_folder N FOLDER.
#include <filesystem>
#include <iostream>
#include <string>

#include "app/exit_codes.h"
#include "bench/game_folder.h"

int main(int argc, char** argv) {
    int videos = 0;
    if (argc != 3 || (videos = std::atoi(argv[1])) <= 0) {
        std::cerr << "usage: zumbly_game_folder VIDEOS FOLDER\n";
        return kExitUsage;
    }
    const GameFolder folder(videos);
    std::error_code error;
    std::filesystem::create_directories(argv[2], error);
    std::filesystem::copy(folder.dataFolder(), argv[2],
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing,
                          error);
    if (error) {
        std::cerr << "zumbly_game_folder: cannot write " << argv[2] << ": " << error.message()
                  << "\n";
        return 1;
    }
    return 0;
}
