/*
 * Checks that the pictures and clips named by loaded content exist on disk, and reports the first
 * gap as one line. MissingAsset walks the catalogues in a fixed order and passes each path to one
 * AssetLook, which keeps the first failure.
 */
#include "content/content_assets.h"

#include <filesystem>

#include "platform/files.h"

namespace {

class AssetLook {
public:
    AssetLook(const std::string& contentFolder, const std::string& assetsFolder)
        : data_(Files::Join(contentFolder, "data")), assets_(assetsFolder) {}

    // Notes the first file missing: "FILE: ENTRY needs PATH, which is not there".
    void File(const char* catalogue, const std::string& entry, const std::string& relative) {
        // Once a gap is noted, later calls return before touching the disk, so MissingAsset can
        // run its loops without testing the result in between.
        if (!missing.empty()) return;
        const std::string path = Files::Join(assets_, relative);
        // With an error code the query does not throw; a path that cannot be examined counts as
        // missing, and so does a folder of that name.
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(path, ignored))
            missing = Files::Join(data_, catalogue) + ": " + entry + " needs " + path +
                      ", which is not there";
    }
    // A sprite is a picture of the sprites folder.
    void Sprite(const char* catalogue, const std::string& entry, const std::string& sprite) {
        File(catalogue, entry, "sprites/" + sprite + ".png");
    }

    std::string missing;

private:
    std::string data_;
    std::string assets_;
};

// Index 0 with the word "sponsor" gives "sponsor 1 (name)", the same counting from 1 as the
// loader's errors.
std::string Entry(const char* word, size_t index, const std::string& name) {
    return CatalogueEntry(word, index) + " (" + name + ")";
}

}  // namespace

std::string MissingAsset(const ContentData& data, const std::string& contentFolder,
                         const std::string& assetsFolder) {
    AssetLook look(contentFolder, assetsFolder);
    for (size_t i = 0; i < data.videoTypes.size(); ++i) {
        const VideoToChoose& type = data.videoTypes[i];
        look.File("videos.json", Entry("video type", i, type.video), type.video);
        look.Sprite("videos.json", Entry("video type", i, type.video), type.frame);
    }
    for (size_t i = 0; i < data.users.size(); ++i)
        look.Sprite("commenters.json", Entry("commenter", i, data.users[i].username),
                    data.users[i].Avatar);
    for (size_t i = 0; i < data.sponsors.size(); ++i)
        look.Sprite("deals.json", Entry("sponsor", i, data.sponsors[i].name[0]),
                    data.sponsors[i].logo);
    for (const auto* list : {&data.effects, &data.music})
        for (const Sound& sound : *list)
            look.File("sounds.json", "sound \"" + sound.name + "\"", sound.clip.path);
    return look.missing;
}
