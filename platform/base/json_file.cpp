/*
 * Loading runs from the file's bytes through ParseJson to the caller's check, and a failure at any
 * of these steps ends in PutAside, which moves the file and logs one line. Store goes the other
 * way, from value to text to Files::Replace.
 */
#include "platform/base/json_file.h"

#include "platform/log.h"

using Json = nlohmann::json;

std::optional<Json> ParseJson(std::span<const uint8_t> bytes) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    Json value = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::optional<Json> ReadJsonFile(const std::string& path, std::string& why) {
    const auto bytes = Files::Read(path, &why);
    if (!bytes) return std::nullopt;
    auto value = ParseJson(*bytes);
    if (!value) why = path + " is not valid JSON";
    return value;
}

std::string JsonFileText(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

JsonFile::JsonFile(Files& files, Log& log, std::string path, std::string instead)
    : files_(files), log_(log), path_(std::move(path)), instead_(std::move(instead)) {}

std::optional<Json> JsonFile::Load(const Check& check) {
    // Asked first, since a failed read would put the file aside and warn, which a missing file
    // must not cause.
    if (!Files::Exists(path_)) return std::nullopt;
    std::string why;
    auto value = ReadJsonFile(path_, why);
    if (value) {
        const std::string wrong = check(*value);
        if (wrong.empty()) return value;
        why = path_ + " is " + wrong;
    }
    PutAside(why);
    return std::nullopt;
}

void JsonFile::PutAside(const std::string& why) {
    std::string stays;
    const auto aside = files_.KeepAside(path_, &stays);
    log_.Warning(why + "; " +
                 (aside ? "kept as " + *aside : "could not be kept aside (" + stays + ")") + ", " +
                 instead_);
}

FileResult JsonFile::Store(const Json& value, int indent) {
    return files_.Replace(path_, JsonFileText(value, indent));
}
