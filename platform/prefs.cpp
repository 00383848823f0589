#include "platform/prefs.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/base/background_writer.h"
#include "platform/base/json_file.h"
#include "platform/compat/bit_cast.h"
#include "platform/files.h"
#include "platform/log.h"

// On disk: {"key": {"int": 3}, "other": {"float": 1.5}, "name": {"string": "Ola"}}. The type
// is written beside each value, since a float of 1 and an int of 1 look alike in JSON.

namespace {

using Json = nlohmann::json;

bool ParseValue(const Json& entry, Prefs::Value& out) {
    if (!entry.is_object() || entry.size() != 1) return false;
    const auto first = entry.begin();
    const std::string& type = first.key();
    const Json& value = first.value();
    if (type == "int" && value.is_number_integer()) {
        // A fraction such as 2.5 is no int and is not cut to one. Numbers above the signed
        // 64-bit range arrive unsigned and would wrap if read as signed.
        if (value.is_number_unsigned() && value.get<uint64_t>() > INT32_MAX) return false;
        const auto number = value.get<int64_t>();
        if (number < INT32_MIN || number > INT32_MAX) return false;
        out = static_cast<int32_t>(number);
    } else if (type == "float" && value.is_number()) {
        out = value.get<float>();
    } else if (type == "float" && value.is_string()) {
        // JSON has no words for these, so they are written as text.
        const auto word = value.get<std::string>();
        if (word == "nan")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (word == "inf")
            out = std::numeric_limits<float>::infinity();
        else if (word == "-inf")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
    } else if (type == "string" && value.is_string()) {
        out = value.get<std::string>();
    } else {
        return false;
    }
    return true;
}

Json ToJson(const Prefs::Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return {{"int", *i}};
    if (const auto* f = std::get_if<float>(&value)) {
        if (std::isnan(*f)) return {{"float", "nan"}};
        if (std::isinf(*f)) return {{"float", *f > 0 ? "inf" : "-inf"}};
        return {{"float", *f}};
    }
    return {{"string", std::get<std::string>(value)}};
}

// Bit for bit, so that -0 replaces 0 and a NaN is never taken for the same value.
bool SameValue(const Prefs::Value& a, const Prefs::Value& b) {
    const auto* x = std::get_if<float>(&a);
    const auto* y = std::get_if<float>(&b);
    if (x && y) return std::bit_cast<uint32_t>(*x) == std::bit_cast<uint32_t>(*y);
    return a == b;
}

// The preferences in the file's value, or nothing when it is not a preferences file.
std::optional<std::map<std::string, Prefs::Value>> ValuesIn(const Json& root) {
    if (!root.is_object()) return std::nullopt;
    std::map<std::string, Prefs::Value> values;
    for (const auto& [key, entry] : root.items()) {
        Prefs::Value value;
        if (!ParseValue(entry, value)) return std::nullopt;
        values.emplace(key, std::move(value));
    }
    return values;
}

}  // namespace

Prefs::Prefs(Files& files, Log& log, std::string name)
    : files_(files), log_(log), path_(Files::Join(files.DataFolder(), name)) {}

std::optional<std::map<std::string, Prefs::Value>> Prefs::Parse(std::span<const uint8_t> bytes) {
    const auto root = ParseJson(bytes);
    return root ? ValuesIn(*root) : std::nullopt;
}

void Prefs::Load() {
    values_.clear();
    changed_ = false;
    files_.RemoveLeftoverTemporaries(path_);
    foundUnreadable_ = Files::Exists(path_);
    std::optional<std::map<std::string, Value>> loaded;
    JsonFile(files_, log_, path_, "starting from defaults").Load([&loaded](const Json& root) {
        loaded = ValuesIn(root);
        return loaded ? std::string() : std::string("not a preferences file");
    });
    if (!loaded) return;
    values_ = std::move(*loaded);
    foundUnreadable_ = false;
}

std::string Prefs::Serialized() const {
    Json root = Json::object();
    for (const auto& [key, value] : values_)
        root[key] = ToJson(value);
    // Invalid UTF-8 in a stored text is replaced rather than failing the whole write.
    return JsonFileText(root, 1);
}

// After the writer's queue, so an earlier write still under way cannot land after this one.
FileResult Prefs::Save() {
    files_.writer().WaitForAll();
    changed_ = false;
    return files_.Replace(path_, Serialized());
}

void Prefs::SaveInBackground(std::function<void(const FileResult& written)> written) {
    const std::string text = Serialized();
    changed_ = false;
    files_.writer().Replace(path_, std::vector<uint8_t>(text.begin(), text.end()),
                            std::move(written));
}

void Prefs::WriteChanges() {
    if (!changed_) return;
    SaveInBackground([&log = log_, path = path_](const FileResult& written) {
        if (!written && !written.held())
            log.Warning("the preferences could not be written to " + path + " (" + written.why() +
                        ")");
    });
}

void Prefs::Change(const std::string& key, Value value) {
    // Setting a key to the value it holds changes nothing, so it costs no write.
    const auto it = values_.find(key);
    if (it != values_.end() && SameValue(it->second, value)) return;
    values_[key] = std::move(value);
    changed_ = true;
}

template <typename T>
const T* Prefs::Find(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int32_t Prefs::GetInt(const std::string& key, int32_t fallback) const {
    const auto* value = Find<int32_t>(key);
    return value ? *value : fallback;
}

float Prefs::GetFloat(const std::string& key, float fallback) const {
    const auto* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
    const auto* value = Find<std::string>(key);
    return value ? *value : fallback;
}
