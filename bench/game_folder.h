// A data folder holding a game saved with so many videos, by the game's own save code, for the
// benchmarks that start the real executable on it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "content/scene.h"
#include "platform/base/background_writer.h"
#include "platform/headless/headless_backend.h"
#include "state/save_script.h"
#include "tests/support/returning_player.h"
#include "tests/support/temp_folder.h"

class GameFolder {
public:
    explicit GameFolder(int videos) {
        std::string error;
        const ContentData content = *LoadContentData(DefaultContentFolder(), error);
        HeadlessBackend backend(folder_.Options());
        backend.scene().Load([&](Scene& scene) { BuildGameScene(scene, content); });
        backend.Step(1);
        SaveScript& state = *backend.scene().FindComponent<SaveScript>();
        // The records go straight into the list (this game makes no cards for them): only the
        // files are wanted, and they are written by the game's own save.
        for (int i = 0; i < videos; ++i)
            state.videos.emplace_back(i % 5, 12.5f * i, 3.f * i, 1.f * i, 400.f * i,
                                      "video number " + std::to_string(i), false, 25.f * i);
        backend.engine().prefs.SetInt("videos", videos);
        // A returning player, who picked the language too.
        MakeReturningPlayer(backend.engine().prefs);
        backend.engine().prefs.SetInt("pickedLanguage", 1);
        state.Save();
        backend.engine().prefs.WriteChanges();
        backend.engine().files.writer().WaitForAll();
    }

    // The folder that holds the data folder, for the benchmark's own files.
    std::string path() const { return std::filesystem::path(dataFolder()).parent_path().string(); }
    // Writes a file of the benchmark's own (a script) beside the data folder; its path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string file = path() + "/" + name;
        std::ofstream(file) << text;
        return file;
    }
    std::string dataFolder() const { return folder_.Options().dataFolder; }
    // The file of the video list, the biggest file of the data folder.
    std::string saveFile() const {
        std::string biggest;
        std::uintmax_t size = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
            if (entry.is_regular_file() && entry.file_size() > size) {
                size = entry.file_size();
                biggest = entry.path().string();
            }
        return biggest;
    }

private:
    TempFolder folder_;
};
