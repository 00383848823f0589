// Writes a played-looking game into a data folder: a save file of COUNT videos and the
// preferences that go with it, as the game itself writes them. The fuzzing corpora are seeded
// from it, and a player's bug can be tried on a big save.
#include <cstdlib>
#include <iostream>

#include "app/exit_codes.h"
#include "tests/reliability/played_game.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[2]) < 0) {
        std::cerr << "usage: make_save DATA_FOLDER VIDEO_COUNT\n";
        return kExitUsage;
    }
    return WritePlayedGame(argv[1], std::atoi(argv[2])) ? 0 : 1;
}
