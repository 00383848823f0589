// Our own share sheet, for a machine without the phone's: it keeps every share asked of it and
// shows an overlay with the attached picture, the subject and the message, offering to copy
// the file's path or to open its folder.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/share.h"
#include "platform/video.h"

class Log;
class Scene;

class LocalShareSheet final : public ShareSheet {
public:
    explicit LocalShareSheet(Log& log) : log_(log) {}
    // The scene its overlay is shown in.
    void SetScene(Scene* scene) { scene_ = scene; }

    void Share(const ShareRequest& request) override;
    // Opens the overlay of the last share, once per share.
    void Pump() override;

    // Every share made in this run, oldest first.
    const std::vector<ShareRequest>& shares() const { return shares_; }
    // Every text copied from the overlay, oldest first.
    const std::vector<std::string>& copied() const { return copied_; }
    // Every folder the overlay opened, oldest first.
    const std::vector<std::string>& foldersOpened() const { return foldersOpened_; }

    // Puts a text on the system's clipboard, and shows a folder of ours in the file manager:
    // the window backend's. Unset, the overlay only keeps what was asked.
    std::function<void(const std::string&)> copyText;
    std::function<void(const std::string&)> openFolder;

    // The preview shows the picture at this fraction of its size.
    static constexpr int kPreviewDivisor = 4;

private:
    void ShowPreview(const std::string& path);
    void CopyPath();
    void OpenFolder();

    Log& log_;
    Scene* scene_ = nullptr;
    std::vector<ShareRequest> shares_;
    std::vector<std::string> copied_;
    std::vector<std::string> foldersOpened_;
    bool opening_ = false;
    // The picture the overlay shows; made with the first share.
    std::unique_ptr<RenderTexture> preview_;
};
