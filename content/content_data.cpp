#include "content/content_data.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/files.h"

namespace {

using Json = nlohmann::json;

std::optional<Json> ReadJson(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    Json json = Json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = path + ": not a JSON object";
        return std::nullopt;
    }
    return json;
}

// Every *.json file of the folder, in name order; each area of the screen keeps its texts in
// a file of its own.
std::vector<std::string> JsonFilesIn(const std::string& folder, std::string& error) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().extension() == ".json") paths.push_back(it->path().string());
    if (ec) error = "cannot read the folder " + folder + ": " + ec.message();
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool ReadTexts(const std::string& path, ContentData& data,
               std::map<std::string, std::string>& definedIn, std::string& error) {
    const auto texts = ReadJson(path, error);
    if (!texts) return false;
    for (const auto& [key, entry] : texts->items()) {
        if (key.starts_with('_')) continue;  // notes for whoever edits the file
        if (!entry.is_array() || entry.size() != kLanguageCount || !entry[0].is_string() ||
            !entry[1].is_string()) {
            error = path + ": entry \"" + key + "\" must be [English, Polish] texts";
            return false;
        }
        if (const auto [it, added] = definedIn.emplace(key, path); !added) {
            error = path + ": entry \"" + key + "\" is already in " + it->second;
            return false;
        }
        data.texts[key] = {entry[0].get<std::string>(), entry[1].get<std::string>()};
    }
    return true;
}

// Why a clip path is not a plain path inside the assets folder, or empty when it is one.
std::string ClipPathProblem(const std::string& path) {
    if (path.empty()) return "is empty";
    if (path.starts_with('/')) return "must be inside the assets folder, not absolute";
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return "must not climb out of the assets folder";
    return {};
}

// One list of sound records: every entry names itself, its clip, volume, pitch and loop flag,
// and no name comes twice (the game would only ever play the first).
bool ReadSoundList(const std::string& path, const Json& sounds, const std::string& list,
                   std::vector<Sound>& into, std::string& error) {
    const auto it = sounds.find(list);
    if (it == sounds.end() || !it->is_array() || it->empty()) {
        error = path + ": \"" + list + "\" must be a list of at least one sound";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& entry = (*it)[i];
        const std::string where = path + ": " + list + " entry " + std::to_string(i + 1);
        const auto name = entry.find("name");
        if (!entry.is_object() || name == entry.end() || !name->is_string() ||
            name->get<std::string>().empty()) {
            error = where + " needs a \"name\"";
            return false;
        }
        const std::string named = where + " (\"" + name->get<std::string>() + "\")";
        const auto clip = entry.find("clip");
        if (clip == entry.end() || !clip->is_string()) {
            error = named + " needs a \"clip\" path";
            return false;
        }
        if (const std::string problem = ClipPathProblem(clip->get<std::string>());
            !problem.empty()) {
            error = named + ": the clip path " + problem;
            return false;
        }
        const Json volume = entry.value("volume", Json(1.0));
        const Json pitch = entry.value("pitch", Json(1.0));
        const Json loop = entry.value("loop", Json(false));
        if (!volume.is_number() || volume.get<double>() < 0 || volume.get<double>() > 1) {
            error = named + ": \"volume\" must be a number from 0 to 1";
            return false;
        }
        if (!pitch.is_number() || pitch.get<double>() < 0.25 || pitch.get<double>() > 4) {
            error = named + ": \"pitch\" must be a number from 0.25 to 4";
            return false;
        }
        if (!loop.is_boolean()) {
            error = named + ": \"loop\" must be true or false";
            return false;
        }
        Sound sound;
        sound.name = name->get<std::string>();
        sound.clip = {sound.name, clip->get<std::string>()};
        sound.volume = volume.get<float>();
        sound.pitch = pitch.get<float>();
        sound.loop = loop.get<bool>();
        for (const Sound& earlier : into)
            if (earlier.name == sound.name) {
                error = named + " has the name of an earlier entry";
                return false;
            }
        into.push_back(std::move(sound));
    }
    return true;
}

// The effects the game asks for by name, and at least one music track.
bool ReadSounds(const std::string& path, ContentData& data, std::string& error) {
    const auto sounds = ReadJson(path, error);
    if (!sounds || !ReadSoundList(path, *sounds, "effects", data.effects, error) ||
        !ReadSoundList(path, *sounds, "music", data.music, error))
        return false;
    for (const char* needed : {"level_up", "buy"}) {
        const bool found = std::any_of(data.effects.begin(), data.effects.end(),
                                       [needed](const Sound& s) { return s.name == needed; });
        if (!found) {
            error = path + ": effects entry \"" + needed + "\" is missing";
            return false;
        }
    }
    return true;
}

}  // namespace

const std::string& ContentData::Text(const std::string& key, int language) const {
    const auto it = texts.find(key);
    if (it == texts.end()) return key;
    return it->second[language >= 0 && language < kLanguageCount ? language : 0];
}

double ContentData::ConfigNumber(const std::string& key, double fallback) const {
    const auto it = config.find(key);
    return it != config.end() && it->is_number() ? it->get<double>() : fallback;
}

std::optional<ContentData> LoadContentData(const std::string& folder, std::string& error) {
    const std::string textsFolder = Files::Join(Files::Join(folder, "data"), "texts");
    const auto paths = JsonFilesIn(textsFolder, error);
    if (!error.empty()) return std::nullopt;
    if (paths.empty()) {
        error = textsFolder + ": no text files";
        return std::nullopt;
    }
    ContentData data;
    std::map<std::string, std::string> definedIn;
    for (const auto& path : paths)
        if (!ReadTexts(path, data, definedIn, error)) return std::nullopt;
    if (!ReadSounds(Files::Join(Files::Join(folder, "data"), "sounds.json"), data, error))
        return std::nullopt;
    const auto config = ReadJson(Files::Join(folder, "config.json"), error);
    if (!config) return std::nullopt;
    data.config = *config;
    return data;
}

std::string DefaultContentFolder() {
    if (const char* folder = std::getenv("ZUMBLY_CONTENT"); folder && *folder) return folder;
    return ZUMBLY_CONTENT_DIR;
}
