#include "content/content_data.h"

#include <cstdlib>
#include <fstream>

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
    const std::string textsPath = Files::Join(Files::Join(folder, "data"), "texts.json");
    const auto texts = ReadJson(textsPath, error);
    if (!texts) return std::nullopt;
    ContentData data;
    for (const auto& [key, entry] : texts->items()) {
        if (key.starts_with('_')) continue;  // notes for whoever edits the file
        if (!entry.is_array() || entry.size() != kLanguageCount || !entry[0].is_string() ||
            !entry[1].is_string()) {
            error = textsPath + ": entry \"" + key + "\" must be [English, Polish] texts";
            return std::nullopt;
        }
        data.texts[key] = {entry[0].get<std::string>(), entry[1].get<std::string>()};
    }
    const auto config = ReadJson(Files::Join(folder, "config.json"), error);
    if (!config) return std::nullopt;
    data.config = *config;
    return data;
}

std::string DefaultContentFolder() {
    if (const char* folder = std::getenv("ZUMBLY_CONTENT"); folder && *folder) return folder;
    return ZUMBLY_CONTENT_DIR;
}
