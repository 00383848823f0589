// The real scene on the headless backend over a data folder of the caller's, with the file
// operations of the caller's: a test starts the game, plays, has it save through failing
// operations, and starts it again on the same folder with the real ones.
#pragma once

#include <memory>
#include <string>

#include "platform/headless/headless_backend.h"
#include "state/save_script.h"

class GameOnDisk {
public:
    // Starts the game and runs its first frame, which loads the stores. ops null: the real ones.
    // dataWritable false: as when the start found that the folder cannot be written.
    explicit GameOnDisk(const std::string& dataFolder, FileOps* ops = nullptr,
                        bool dataWritable = true);
    // Quits the game, unless it crashed.
    ~GameOnDisk();
    // Stops the game without telling it, as a crash or a kill would.
    void Crash() { backend_.reset(); }

    void Step(int frames = 1, float dt = 1.f / 60) { backend_->Step(frames, dt); }
    SaveScript& state();
    Log& log() { return backend_->engine().log; }
    Engine& engine() { return backend_->engine(); }
    // True when some warning holds the text.
    bool Warned(const std::string& text) const;

private:
    std::unique_ptr<HeadlessBackend> backend_;
};
