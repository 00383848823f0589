/*
 * Turns the JSON files of the content folder into one ContentData, or into a single error line
 * naming what is at fault. LoadContentData reads the texts first, then the catalogues, then
 * config.json, and stops at the first problem, so its caller gets complete data or nothing. Most
 * catalogue readers hand a per-entry function to ReadCatalogue, which walks the list and words the
 * error; the sounds, being two lists in one file, have their own loop. File contents pass through
 * ParseJsonObject, which refuses broken JSON and repeated keys. The ContentData lookups then
 * answer an unknown key with a fallback instead of failing.
 */
#include "content/content_data.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <system_error>

#include "platform/base/utf8.h"
#include "platform/files.h"

namespace {

using Json = nlohmann::json;

// Read in one go and parsed from memory: parsing through a file stream is slower.
std::optional<Json> ReadJson(const std::string& path, std::string& error) {
    const auto bytes = Files::Read(path);
    if (!bytes) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    return ParseJsonObject(*bytes, path, error);
}

// Every *.json file of the folder, in name order; each area of the screen keeps its texts in
// a file of its own.
std::vector<std::string> JsonFilesIn(const std::string& folder, std::string& error) {
    std::vector<std::string> paths;
    std::error_code ec;
    // A failure ends the loop through ec rather than an exception, both when the folder is opened
    // and when the iterator moves on. Paths gathered before it stay in the list, so the caller has
    // to look at error, not at the size of the list.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().extension() == ".json") paths.push_back(it->path().string());
    if (ec) error = "cannot read the folder " + folder + ": " + ec.message();
    // Directory iteration has no specified order. Sorting makes the file blamed for a duplicate
    // text key the same on each run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// [English, Polish]: one text per language.
bool IsTextPair(const Json& entry) {
    return entry.is_array() && entry.size() == kLanguageCount && entry[0].is_string() &&
           entry[1].is_string();
}

// Adds one file's texts to data. definedIn is shared by the calls for all text files and remembers
// which file brought each key, so a clash between two files can name the earlier one.
bool ReadTexts(const std::string& path, ContentData& data,
               std::map<std::string, std::string>& definedIn, std::string& error) {
    const auto texts = ReadJson(path, error);
    if (!texts) return false;
    for (const auto& [key, entry] : texts->items()) {
        if (key.starts_with('_')) continue;  // notes for whoever edits the file
        if (!IsTextPair(entry)) {
            error = path + ": entry \"" + key + "\" must be [English, Polish] texts";
            return false;
        }
        // emplace leaves an existing entry alone, so on a clash it->second is still the path of
        // the file that defined the key first. A key repeated within one object never gets this
        // far, because ParseJsonObject has already refused it.
        if (const auto [it, added] = definedIn.emplace(key, path); !added) {
            error = path + ": entry \"" + key + "\" is already in " + it->second;
            return false;
        }
        data.texts[key] = {entry[0].get<std::string>(), entry[1].get<std::string>()};
    }
    return true;
}

// Commenters and comment texts are shown on one line of a comment row.
constexpr size_t kUsernameLimit = 24;
constexpr size_t kCommentLimit = 40;

// The limit counts characters, not bytes, so a Polish letter that takes two bytes in UTF-8 uses up
// one place. A null value, which callers pass for a missing member, fails the first test.
bool IsShortText(const Json& value, size_t limit) {
    return value.is_string() && !value.get_ref<const std::string&>().empty() &&
           Utf8CharacterCount(value.get_ref<const std::string&>()) <= limit;
}

// A sprite name: letters, digits, '_', '-' and '/' between folders, so it can only name a
// picture inside the sprites folder.
bool IsSpriteName(const Json& value) {
    if (!value.is_string()) return false;
    const auto& name = value.get_ref<const std::string&>();
    return !name.empty() && name.size() <= 100 && name.front() != '/' &&
           std::all_of(name.begin(), name.end(), [](char c) {
               // The cast is needed because isalnum is undefined for negative values, which bytes
               // beyond ASCII become where char is signed. A dot is not in the set, so neither
               // ".." nor a file extension gets through; MissingAsset adds ".png" itself.
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ||
                      c == '/';
           });
}

// The list under the member of a catalogue file, at least one entry long.
const Json* CatalogueList(const Json& catalogue, const char* member, const std::string& path,
                          std::string& error) {
    const auto list = catalogue.find(member);
    if (list == catalogue.end() || !list->is_array() || list->empty()) {
        error = path + ": \"" + std::string(member) + "\" must be a list of at least one entry";
        return nullptr;
    }
    // Points into the caller's catalogue, so the parsed file must outlive the use of the list.
    return &*list;
}

// Every entry of the list under the member, read by readEntry (given the entries read before
// it) into out. A fault names the file and the entry, counted from 1 ("row 3 needs ...").
template <typename Entry, typename Reader>
bool ReadCatalogue(const std::string& path, const char* member, const char* entryWord,
                   Reader readEntry, std::vector<Entry>& out, std::string& error) {
    // This local owns the parsed file that entries points into, so it has to stay alive until the
    // loop is done.
    const auto catalogue = ReadJson(path, error);
    if (!catalogue) return false;
    const Json* entries = CatalogueList(*catalogue, member, path, error);
    if (!entries) return false;
    for (size_t i = 0; i < entries->size(); ++i) {
        std::string why;
        // readEntry sees out as it stands, which is how the readers find duplicates of earlier
        // entries. On a fault the entries already read stay in out; LoadContentData drops the
        // whole ContentData in that case.
        auto entry = readEntry((*entries)[i], out, why);
        if (!entry) {
            error = path + ": " + CatalogueEntry(entryWord, i) + " " + why;
            return false;
        }
        out.push_back(std::move(*entry));
    }
    return true;
}

bool ReadCommenters(const std::string& path, ContentData& data, std::string& error) {
    const auto readCommenter = [](const Json& entry, const std::vector<User>& earlier,
                                  std::string& why) -> std::optional<User> {
        // The order of the tests matters: value() throws on anything but an object, so is_object
        // comes first. The code below reads the members with [] only when named is true, since []
        // on a const object requires the key to exist.
        const bool named = entry.is_object() &&
                           IsShortText(entry.value("username", Json()), kUsernameLimit) &&
                           IsSpriteName(entry.value("avatar", Json()));
        if (named && std::none_of(earlier.begin(), earlier.end(), [&](const User& other) {
                return other.username == entry["username"].get<std::string>();
            }))
            return User{entry["avatar"].get<std::string>(), entry["username"].get<std::string>()};
        why = "must have a \"username\" of 1 to " + std::to_string(kUsernameLimit) +
              " characters, no earlier commenter's, and an \"avatar\" sprite name";
        return std::nullopt;
    };
    return ReadCatalogue(path, "commenters", "commenter", readCommenter, data.users, error);
}

bool ReadComments(const std::string& path, ContentData& data, std::string& error) {
    const auto readComment = [](const Json& entry, const std::vector<Comment>& earlier,
                                std::string& why) -> std::optional<Comment> {
        // The size is tested before entry[0] and entry[1] are touched, as indexing a const array
        // past its end is undefined.
        const bool texts = entry.is_array() && entry.size() == kLanguageCount &&
                           IsShortText(entry[0], kCommentLimit) &&
                           IsShortText(entry[1], kCommentLimit);
        // Only the English text has to be unique; two comments may share a Polish one.
        if (texts && std::none_of(earlier.begin(), earlier.end(), [&](const Comment& other) {
                return other.comment[0] == entry[0].get<std::string>();
            }))
            return Comment{{entry[0].get<std::string>(), entry[1].get<std::string>()}};
        why = "must be [English, Polish] texts of 1 to " + std::to_string(kCommentLimit) +
              " characters, the English one no earlier comment's";
        return std::nullopt;
    };
    return ReadCatalogue(path, "comments", "comment", readComment, data.comments, error);
}

// contains() is false for a value that is not an object, so the [] after it runs only on a key
// that exists.
bool IsString(const Json& entry, const char* member) {
    return entry.contains(member) && entry[member].is_string();
}

// One video type: {"video", "frame", "requiredLevel", "videoSize": [w, h], "creditsLink"}.
std::optional<VideoToChoose> ReadVideoType(const Json& entry, std::string& why) {
    if (!entry.is_object()) {
        why = "must be an object";
        return std::nullopt;
    }
    VideoToChoose type;
    // The three texts are checked together before any is copied, and the error names the first one
    // that is missing, empty or not a string.
    for (const char* member : {"video", "frame", "creditsLink"})
        if (!IsString(entry, member) || entry[member].get<std::string>().empty()) {
            why = std::string("needs a text \"") + member + "\"";
            return std::nullopt;
        }
    type.video = entry["video"].get<std::string>();
    type.frame = entry["frame"].get<std::string>();
    type.creditsLink = entry["creditsLink"].get<std::string>();
    const Json* level = entry.contains("requiredLevel") ? &entry["requiredLevel"] : nullptr;
    // The range is tested in 64 bits before the value is narrowed to int, so 5000000000 is refused
    // rather than wrapped. Zero and negative levels down to -1000000 pass here, unlike in the
    // upgrade rows, which start at 1.
    if (!level || !level->is_number_integer() || level->get<int64_t>() < -1000000 ||
        level->get<int64_t>() > 1000000) {
        why = "needs a whole number \"requiredLevel\"";
        return std::nullopt;
    }
    type.requiredLevel = level->get<int>();
    // The size is optional: without it, type keeps the videoSize that VideoToChoose starts with.
    // When it is given, it has to be valid, as a bad one fails the entry instead of falling back.
    if (entry.contains("videoSize")) {
        const Json& size = entry["videoSize"];
        if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number() ||
            !(size[0].get<double>() > 0 && size[0].get<double>() <= 10000) ||
            !(size[1].get<double>() > 0 && size[1].get<double>() <= 10000)) {
            why = "\"videoSize\" must be [width, height], each above 0 and up to 10000";
            return std::nullopt;
        }
        type.videoSize = {size[0].get<float>(), size[1].get<float>()};
    }
    return type;
}

bool ReadVideoTypes(const std::string& path, ContentData& data, std::string& error) {
    // The list of earlier entries is ignored, so two types may name the same video or frame.
    const auto readType = [](const Json& entry, const std::vector<VideoToChoose>&,
                             std::string& why) { return ReadVideoType(entry, why); };
    return ReadCatalogue(path, "types", "video type", readType, data.videoTypes, error);
}

// The member as per-language texts; false (with why) unless it is [English, Polish] and the
// English one is not empty.
bool ReadTextPair(const Json& entry, const char* member, std::vector<std::string>& out,
                  std::string& why) {
    // Each test guards the next: the member must exist before it is indexed, and be a pair of
    // strings before its first text is read. An empty Polish text is accepted.
    if (!entry.contains(member) || !IsTextPair(entry[member]) ||
        entry[member][0].get<std::string>().empty()) {
        why = std::string("needs \"") + member + "\" as [English, Polish] texts";
        return false;
    }
    out = {entry[member][0].get<std::string>(), entry[member][1].get<std::string>()};
    return true;
}

// The member as a number above 0 and at most most.
bool ReadAmount(const Json& entry, const char* member, double most, float& out, std::string& why) {
    if (!entry.contains(member) || !entry[member].is_number() ||
        !(entry[member].get<double>() > 0 && entry[member].get<double>() <= most)) {
        why = std::string("needs a number \"") + member + "\" above 0 and at most " +
              Json(most).dump();
        return false;
    }
    // The bounds are checked on the double, but the value is kept as a float with about seven
    // significant digits: 16777217 is stored as 16777216.
    out = entry[member].get<float>();
    return true;
}

// One upgrade row: {"upgradeName", "givesText", "lockedText": [English, Polish], "upg":
// "perClick" or "perSecond", "cost": the first price, "clickPower": the gain of a level,
// "requiredLevel": the player level it waits for}.
std::optional<UpgradeRow> ReadUpgradeRow(const Json& entry, std::string& why) {
    if (!entry.is_object()) {
        why = "must be an object";
        return std::nullopt;
    }
    UpgradeRow row;
    // The chain stops at the first failing member, so why describes that one and is not
    // overwritten by a later check.
    if (!ReadTextPair(entry, "upgradeName", row.upgradeName, why) ||
        !ReadTextPair(entry, "givesText", row.givesText, why) ||
        !ReadTextPair(entry, "lockedText", row.lockedText, why))
        return std::nullopt;
    // A missing or non-string "upg" becomes an empty string, so it fails the same test, with the
    // same message, as a misspelled kind.
    const std::string kind = IsString(entry, "upg") ? entry["upg"].get<std::string>() : "";
    if (kind != "perClick" && kind != "perSecond") {
        why = "needs \"upg\" as \"perClick\" or \"perSecond\"";
        return std::nullopt;
    }
    // Only the two known kinds reach this line, so anything other than perClick is perSecond.
    row.upg = kind == "perClick" ? WhatUpgrade::perClick : WhatUpgrade::perSecond;
    if (!ReadAmount(entry, "cost", 1e15, row.cost, why) ||
        !ReadAmount(entry, "clickPower", 1e12, row.clickPower, why))
        return std::nullopt;
    const auto level = entry.find("requiredLevel");
    if (level == entry.end() || !level->is_number_integer() || level->get<int64_t>() < 1 ||
        level->get<int64_t>() > 1000000) {
        why = "needs a whole number \"requiredLevel\" from 1 to 1000000";
        return std::nullopt;
    }
    row.requiredLevel = level->get<int>();
    return row;
}

bool ReadUpgradeRows(const std::string& path, ContentData& data, std::string& error) {
    const auto readRow = [](const Json& entry, const std::vector<UpgradeRow>& earlier,
                            std::string& why) -> std::optional<UpgradeRow> {
        // A row that failed to parse is empty here. The loop's test on row then skips the name
        // comparison, and the final return passes the failure on with the why that ReadUpgradeRow
        // set.
        auto row = ReadUpgradeRow(entry, why);
        // The English name is the row's preference key: two rows of one name would share a level.
        for (const UpgradeRow& other : earlier)
            if (row && other.upgradeName[0] == row->upgradeName[0]) {
                why = "has the English name \"" + other.upgradeName[0] + "\" of an earlier row";
                return std::nullopt;
            }
        return row;
    };
    return ReadCatalogue(path, "rows", "row", readRow, data.upgrades, error);
}

// One sponsor offer: {"type": "FollowerEveryClick", "WithdrawMultiplier" or
// "AmountOfFollowers", "deal": the amount, "name": [English, Polish], "logo": a sprite}.
std::optional<Deal> ReadSponsor(const Json& entry, std::string& why) {
    if (!entry.is_object()) {
        why = "must be an object";
        return std::nullopt;
    }
    // The spelling must match exactly, including case. A new Deal::Type that sponsors may use
    // needs an entry here and in the error text below.
    static const std::map<std::string, Deal::Type> kTypes{
        {"FollowerEveryClick", Deal::Type::FollowerEveryClick},
        {"WithdrawMultiplier", Deal::Type::WithdrawMultiplier},
        {"AmountOfFollowers", Deal::Type::AmountOfFollowers}};
    // A missing type is looked up as an empty string, which is not in the map, so it ends in the
    // same error as an unknown one.
    const auto type = kTypes.find(IsString(entry, "type") ? entry["type"].get<std::string>() : "");
    if (type == kTypes.end()) {
        why =
            "needs \"type\" as \"FollowerEveryClick\", \"WithdrawMultiplier\" or "
            "\"AmountOfFollowers\"";
        return std::nullopt;
    }
    Deal sponsor;
    sponsor.type = type->second;
    if (!ReadAmount(entry, "deal", 1e9, sponsor.deal, why) ||
        !ReadTextPair(entry, "name", sponsor.name, why))
        return std::nullopt;
    if (!IsString(entry, "logo") || entry["logo"].get<std::string>().empty()) {
        why = "needs a text \"logo\"";
        return std::nullopt;
    }
    sponsor.logo = entry["logo"].get<std::string>();
    return sponsor;
}

bool ReadSponsors(const std::string& path, ContentData& data, std::string& error) {
    const auto readSponsor = [](const Json& entry, const std::vector<Deal>& earlier,
                                std::string& why) {
        auto sponsor = ReadSponsor(entry, why);
        // Two offers of one name would read as the same sponsor twice.
        for (const Deal& other : earlier)
            if (sponsor && other.name[0] == sponsor->name[0]) {
                why = "has the English name \"" + other.name[0] + "\" of an earlier sponsor";
                // Spelled out instead of std::nullopt because the lambda declares no return type,
                // and both of its returns have to deduce the same one.
                return std::optional<Deal>();
            }
        return sponsor;
    };
    return ReadCatalogue(path, "sponsors", "sponsor", readSponsor, data.sponsors, error);
}

// Why a clip path is not a plain path inside the assets folder, or empty when it is one.
std::string ClipPathProblem(const std::string& path) {
    // The texts returned finish the sentence "the clip path ..." that ReadSoundList puts in front
    // of them.
    if (path.empty()) return "is empty";
    if (path.starts_with('/')) return "must be inside the assets folder, not absolute";
    // Compares whole path parts rather than searching the string, so "music/../x" is refused while
    // a file called "a..b" is allowed.
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return "must not climb out of the assets folder";
    return {};
}

// One list of sound records: every entry names itself, its clip, volume, pitch and loop flag,
// and no name comes twice (the game would only ever play the first).
bool ReadSoundList(const std::string& path, const Json& sounds, const std::string& list,
                   std::vector<Sound>& into, std::string& error) {
    // find() on a const object returns end() for a missing key, which the next test treats like a
    // member of the wrong type or an empty list.
    const auto it = sounds.find(list);
    if (it == sounds.end() || !it->is_array() || it->empty()) {
        error = path + ": \"" + list + "\" must be a list of at least one sound";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& entry = (*it)[i];
        // For the list "music" and i = 1 this gives "music entry 2" after the path; the sound's
        // name joins it as soon as it is known to be valid.
        const std::string where = path + ": " + CatalogueEntry((list + " entry").c_str(), i);
        const auto name = entry.find("name");
        // is_object is tested first, and a sound without a usable name is reported by position
        // alone.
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
        // By now entry is known to be an object, which value() requires. The defaults apply only
        // to absent members: an explicit null is returned as null and refused by the type checks
        // below.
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
        // into holds a single list, so the duplicate check is per list: an effect and a music
        // track may share a name.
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
    // A broken file, a bad effects list and a bad music list each leave their own error, and the
    // chain stops at the first of them.
    const auto sounds = ReadJson(path, error);
    if (!sounds || !ReadSoundList(path, *sounds, "effects", data.effects, error) ||
        !ReadSoundList(path, *sounds, "music", data.music, error))
        return false;
    // Code asks for effects by plain string, as the celebration banner does with "buy", so a
    // missing one is caught at load. Only the effects list is searched; a music track of that name
    // does not count.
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

// Returns a reference, and for an unknown key that is the caller's own key string. Do not keep the
// result beyond the life of that argument, for instance when the key was a temporary made from a
// literal.
const std::string& ContentData::Text(const std::string& key, int language) const {
    const auto it = texts.find(key);
    if (it == texts.end()) return key;
    // A language out of range falls back to index 0, English: with two languages, both -1 and 2
    // give the English text.
    return it->second[language >= 0 && language < kLanguageCount ? language : 0];
}

// Returns copies, one per language, so the result can be indexed by language even for an unknown
// key, where each slot holds the key itself.
std::vector<std::string> ContentData::Texts(const std::string& key) const {
    const auto it = texts.find(key);
    if (it == texts.end()) return std::vector<std::string>(kLanguageCount, key);
    return {it->second.begin(), it->second.end()};
}

// A value of another type counts as absent: a number under the key yields the fallback, not its
// digits.
std::string ContentData::ConfigText(const std::string& key, const std::string& fallback) const {
    const auto it = config.find(key);
    return it != config.end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::optional<ContentData> LoadContentData(const std::string& folder, std::string& error) {
    const std::string textsFolder = Files::Join(Files::Join(folder, "data"), "texts");
    const auto paths = JsonFilesIn(textsFolder, error);
    // Failure is recognised by error being filled, so error has to be empty when LoadContentData
    // is called; text left from an earlier call would make it give up here.
    if (!error.empty()) return std::nullopt;
    if (paths.empty()) {
        error = textsFolder + ": no text files";
        return std::nullopt;
    }
    ContentData data;
    // Needed only while loading, to name the earlier file on a clash; it is not part of the
    // result.
    std::map<std::string, std::string> definedIn;
    for (const auto& path : paths)
        if (!ReadTexts(path, data, definedIn, error)) return std::nullopt;
    const std::string dataFolder = Files::Join(folder, "data");
    // The catalogues do not depend on one another, so their order only decides which fault is
    // reported when several files have one.
    if (!ReadVideoTypes(Files::Join(dataFolder, "videos.json"), data, error) ||
        !ReadCommenters(Files::Join(dataFolder, "commenters.json"), data, error) ||
        !ReadComments(Files::Join(dataFolder, "comments.json"), data, error) ||
        !ReadUpgradeRows(Files::Join(dataFolder, "upgrades.json"), data, error) ||
        !ReadSponsors(Files::Join(dataFolder, "deals.json"), data, error) ||
        !ReadSounds(Files::Join(dataFolder, "sounds.json"), data, error))
        return std::nullopt;
    // config.json sits beside the data folder, not in it. It must exist and hold an object, but
    // its members are not checked here; ConfigText deals with wrong types when a value is asked
    // for.
    const auto config = ReadJson(Files::Join(folder, "config.json"), error);
    if (!config) return std::nullopt;
    data.config = *config;
    return data;
}

namespace {

// The DOM builder of the library, keeping where a fault is instead of throwing it, and
// refusing a key given twice in one object (the library would keep the last one unsaid).
struct FaultKeepingParser : nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    // False turns off the base's exceptions. The base's functions are not virtual: the ones below
    // hide them, and take effect because sax_parse is a template that calls them on the type it is
    // given. Passing a pointer to the base would bypass them.
    explicit FaultKeepingParser(Json& result) : Base(result, false) {}
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& e) {
        at = position;
        what = e.what();
        return false;
    }
    // Each open object gets its own set of keys, so {"a": {"b": 1}, "b": 2} is accepted while
    // {"b": 1, "b": 2} is not. start_object and end_object must stay paired for back() to be the
    // innermost object.
    bool start_object(size_t elements) {
        keys.emplace_back();
        return Base::start_object(elements);
    }
    bool end_object() {
        keys.pop_back();
        return Base::end_object();
    }
    bool key(std::string& name) {
        // Returning false stops the parse without a call to parse_error, so at and what stay
        // unset. That is why ParseJsonObject looks at twice before it words a syntax error.
        if (!keys.back().insert(name).second) {
            twice = name;
            return false;
        }
        return Base::key(name);
    }
    size_t at = 0;
    std::string what;
    std::vector<std::set<std::string>> keys;  // those of each object open, innermost last
    std::string twice;                        // a key given twice
};

// The library's message less its "[json.exception...] parse error at line 1, column 2: ".
std::string Reason(const std::string& what) {
    // Cuts at the first ": " only, so colons later in the message survive. A message without one
    // is kept whole.
    const size_t colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::optional<Json> ParseJsonObject(std::span<const uint8_t> bytes, const std::string& path,
                                    std::string& error) {
    // Filled by the parser through the reference it holds, so it must be declared before the
    // parser and is only meaningful once sax_parse has returned true.
    Json json;
    FaultKeepingParser parser(json);
    if (!Json::sax_parse(bytes.begin(), bytes.end(), &parser)) {
        if (!parser.twice.empty()) {
            error = path + ": \"" + parser.twice + "\" is given twice in one object";
            return std::nullopt;
        }
        const size_t before = std::min(parser.at > 0 ? parser.at - 1 : 0, bytes.size());
        const auto line = 1 + std::count(bytes.begin(), bytes.begin() + before, '\n');
        error = path + ":" + std::to_string(line) + ": not valid JSON: " + Reason(parser.what);
        return std::nullopt;
    }
    // Valid JSON such as [1] or "text" ends here, so the readers can look up members without
    // testing the top level again.
    if (!json.is_object()) {
        error = path + ": not a JSON object";
        return std::nullopt;
    }
    return json;
}

// Turns an index counted from 0 into the position a person would count: "row" with index 2 gives
// "row 3".
std::string CatalogueEntry(const char* word, size_t index) {
    return std::string(word) + " " + std::to_string(index + 1);
}

// An environment variable that is set but empty counts as unset, so the folder fixed at build time
// is used then too.
std::string DefaultContentFolder() {
    if (const char* folder = std::getenv("ZUMBLY_CONTENT"); folder && *folder) return folder;
    return ZUMBLY_CONTENT_DIR;
}
