/*
 * Prints save files as JSON or tells whether they read as videos. RunSaveTool matches the words to
 * Dump, DumpRecords or Check, each of which reads the file through ReadFile and parses it before
 * writing any result, so a file that fails to parse leaves no half-written JSON in out. Their
 * return value is the exit code.
 */
#include "app/save_tool.h"

#include <optional>

#include "app/exit_codes.h"
#include "platform/base/json_stream.h"
#include "platform/files.h"
#include "platform/nrbf/nrbf_json.h"
#include "state/save_file.h"
#include "state/video_json.h"

namespace {

constexpr const char* kUsage = "usage: zumbly save dump [--records] FILE | zumbly save check FILE";

// Written video by video: the JSON of a large save would take many times the file's size.
void WriteVideos(const std::vector<Video>& videos, std::ostream& out) {
    JsonStream json(out);
    json.BeginArray();
    for (const auto& video : videos)
        json.Value(VideoToJson(video));
    json.End();
}

// Reports a failure itself, so a caller only has to return 1.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, std::ostream& err) {
    std::string why;
    auto bytes = Files::Read(path, &why);
    if (!bytes) err << "zumbly save: " << why << "\n";
    return bytes;
}

int Dump(const std::string& path, std::ostream& out, std::ostream& err) {
    const auto bytes = ReadFile(path, err);
    if (!bytes) return 1;
    const auto videos = ReadVideoList(*bytes);
    if (!videos) {
        err << "zumbly save: " << path << " is not a list of videos: " << videos.error().ToString()
            << "\n";
        return 1;
    }
    WriteVideos(videos.value(), out);
    return 0;
}

int DumpRecords(const std::string& path, std::ostream& out, std::ostream& err) {
    const auto bytes = ReadFile(path, err);
    if (!bytes) return 1;
    const auto graph = nrbf::Read(*bytes);
    if (!graph) {
        err << "zumbly save: " << path << " is not an MS-NRBF stream: " << graph.error().ToString()
            << "\n";
        return 1;
    }
    JsonStream json(out);
    nrbf::WriteJson(graph.value(), json);
    return 0;
}

// That the file is not a list of videos is an answer here, so it goes to out; err gets only a file
// that cannot be read. Both return 1.
int Check(const std::string& path, std::ostream& out, std::ostream& err) {
    const auto bytes = ReadFile(path, err);
    if (!bytes) return 1;
    const auto videos = ReadVideoList(*bytes);
    if (!videos) {
        out << path << ": not a list of videos: " << videos.error().ToString() << "\n";
        return 1;
    }
    out << path << ": a list of " << videos->size() << " videos\n";
    return 0;
}

}  // namespace

int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // An option where the file should be is a mistake, not a file name.
    if (!args.empty() && !args.back().starts_with("--")) {
        const std::string& path = args.back();
        // The count of words tells the two dumps apart: "dump FILE" has two, "dump --records FILE"
        // three. "dump --records" alone does not get here, as its last word is an option.
        if (args.size() == 2 && args[0] == "dump") return Dump(path, out, err);
        if (args.size() == 3 && args[0] == "dump" && args[1] == "--records")
            return DumpRecords(path, out, err);
        if (args.size() == 2 && args[0] == "check") return Check(path, out, err);
    }
    err << "zumbly save: " << kUsage << "\n";
    return kExitUsage;
}
