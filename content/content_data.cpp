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

std::string ContentData::ConfigText(const std::string& key, const std::string& fallback) const {
    const auto it = config.find(key);
    return it != config.end() && it->is_string() ? it->get<std::string>() : fallback;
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
    const auto config = ReadJson(Files::Join(folder, "config.json"), error);
    if (!config) return std::nullopt;
    data.config = *config;
    return data;
}

std::string DefaultContentFolder() {
    if (const char* folder = std::getenv("ZUMBLY_CONTENT"); folder && *folder) return folder;
    return ZUMBLY_CONTENT_DIR;
}
