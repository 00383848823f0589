/*
 * Records each share and shows the latest in an overlay with a small preview of its first file.
 * Share only stores the request and raises opening_; the next Pump with a scene builds the overlay
 * if the scene has none, fills in the texts and the preview, and shows it. The buttons' handlers
 * then work on the last entry of shares_. The decoded picture goes through PreviewOf, which
 * shrinks it and converts it to the planes handed to the render texture.
 */
#include "platform/local/local_share.h"
#include "platform/local/service_texts.h"

#include <algorithm>

#include "platform/base/png.h"
#include "platform/files.h"
#include "platform/local/service_overlay.h"
#include "platform/log.h"

namespace {

constexpr const char* kOverlay = "ShareOverlay";
constexpr float kPreviewHeight = 853;

uint8_t Clamped(float value) {
    // Clamping comes before the cast because converting a float outside the range of uint8_t is
    // undefined. Pure blue gives a u of 128 + 127.5 = 255.5, which becomes 255. Fractions are cut
    // off, not rounded.
    return static_cast<uint8_t>(std::clamp(value, 0.f, 255.f));
}

// The picture shrunk by the divisor (nearest pixel), as the I420 a render target holds.
Picture PreviewOf(const RgbImage& image, int divisor) {
    Picture picture;
    // A side shorter than the divisor would divide to 0; at least one pixel is kept.
    picture.width = std::max(1, image.width / divisor);
    picture.height = std::max(1, image.height / divisor);
    // Rounded up so that an odd last column or row has a chroma sample too: a width of 5 needs 3.
    const int chromaWidth = (picture.width + 1) / 2, chromaHeight = (picture.height + 1) / 2;
    // One buffer holds the luma plane, then u, then v. A 1080 by 1920 image with divisor 4 gives
    // 270 by 480, so 129600 luma bytes and twice 135 * 240 = 32400, 194400 in all. The pointers
    // below point into it, so it must not be resized afterwards.
    picture.planes.assign(static_cast<size_t>(picture.width) * picture.height +
                              2 * static_cast<size_t>(chromaWidth) * chromaHeight,
                          128);
    uint8_t* luma = picture.planes.data();
    uint8_t* u = luma + static_cast<size_t>(picture.width) * picture.height;
    uint8_t* v = u + static_cast<size_t>(chromaWidth) * chromaHeight;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // Steps the divisor in both directions, at three bytes a pixel. For x 10, y 2, divisor
            // 4 and width 1080 the offset is (2 * 4 * 1080 + 40) * 3 = 26040.
            const uint8_t* rgb =
                &image.pixels[(static_cast<size_t>(y) * divisor * image.width + x * divisor) * 3];
            const float r = rgb[0], g = rgb[1], b = rgb[2];
            luma[y * picture.width + x] = Clamped(0.299f * r + 0.587f * g + 0.114f * b);
            // Chroma is taken from the top left pixel of each two by two block, without averaging
            // the four.
            if (x % 2 == 0 && y % 2 == 0) {
                const size_t at = static_cast<size_t>(y / 2) * chromaWidth + x / 2;
                u[at] = Clamped(128 - 0.168736f * r - 0.331264f * g + 0.5f * b);
                v[at] = Clamped(128 + 0.5f * r - 0.418688f * g - 0.081312f * b);
            }
        }
    return picture;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "a/b.png" gives "a" and a bare "b.png" gives "."; the minimum length of 1 makes "/b.png"
    // give "/" instead of an empty string.
    return slash == std::string::npos ? "." : path.substr(0, std::max<size_t>(slash, 1));
}

}  // namespace

void LocalShareSheet::Share(const ShareRequest& request) {
    shares_.push_back(request);
    log_.Line("shared: " + request.subject + ": " + request.text);
    opening_ = true;
}

void LocalShareSheet::Pump() {
    // Without a scene opening_ stays set, so the share opens once a scene is there. Of several
    // shares made before that pump, only the last is shown.
    if (!opening_ || !scene_) return;
    opening_ = false;
    const ShareRequest& share = shares_.back();
    if (!FindOverlay(*scene_, kOverlay)) {
        GameObject& panel = BuildOverlay(*scene_, kOverlay, {960, 1500});
        OverlayText(panel, "ShareTitle", {0, 680}, {880, 70}, 44);
        // The texture belongs to the sheet, not the scene: after a scene reload the rebuilt
        // overlay points at the same one. The image holds a bare pointer to it, and the buttons
        // capture this, so the sheet must outlive the overlay.
        if (!preview_) preview_ = std::make_unique<RenderTexture>(0, 0);
        GameObject& picture = panel.AddChild("SharePicture");
        picture.transform.anchor = {0.5f, 0.5f};
        picture.transform.position = {0, 180, 0};
        picture.transform.size = {kPreviewHeight * 9 / 16, kPreviewHeight};
        picture.AddComponent<RawImage>().texture = preview_.get();
        OverlayText(panel, "ShareSubject", {0, -310}, {880, 60}, 40);
        OverlayText(panel, "ShareMessage", {0, -380}, {880, 60}, 36);
        OverlayText(panel, "SharePath", {0, -450}, {880, 60}, 28);
        OverlayButton(panel, "ShareCopyPath", {-230, -560}, {420, 100},
                      ServiceText(*scene_, "share.copyPath", "Copy path"), "ShareOverlay.CopyPath",
                      [this] { CopyPath(); });
        OverlayButton(panel, "ShareOpenFolder", {230, -560}, {420, 100},
                      ServiceText(*scene_, "share.openFolder", "Open folder"),
                      "ShareOverlay.OpenFolder", [this] { OpenFolder(); });
        OverlayButton(panel, "ShareClose", {0, -670}, {420, 100},
                      ServiceText(*scene_, "share.close", "Close"), "ShareOverlay.Close",
                      [this] { ShowOverlay(*scene_, kOverlay, false); });
    }
    GameObject& panel = *FindOverlay(*scene_, kOverlay)->children().front();
    // Looks among the panel's direct children by name. The text is moved into the match, so each
    // name may occur only once on the panel.
    const auto set = [&panel](std::string_view name, std::string text) {
        for (const auto& child : panel.children())
            if (child->name() == name) child->GetComponent<Text>()->text = std::move(text);
    };
    set("ShareTitle", share.title);
    set("ShareSubject", share.subject);
    set("ShareMessage", share.text);
    set("SharePath", share.files.empty() ? ServiceText(*scene_, "share.noFile", "no file attached")
                                         : share.files.front());
    if (!share.files.empty()) ShowPreview(share.files.front());
    // The picture keeps the screen's shape at the preview's height.
    if (const Picture* shown = preview_->picture())
        for (const auto& child : panel.children())
            if (child->name() == "SharePicture")
                child->transform.size = {kPreviewHeight * shown->width / shown->height,
                                         kPreviewHeight};
    // Shown last, when texts and preview are in place.
    ShowOverlay(*scene_, kOverlay, true);
}

void LocalShareSheet::ShowPreview(const std::string& path) {
    std::string why;
    const auto bytes = Files::Read(path, &why);
    // Either step can set why, so the warning below covers an unreadable file as well as one that
    // does not decode. The overlay still opens with its texts.
    const auto image = bytes ? DecodePng(*bytes, why) : std::nullopt;
    if (!image) {
        log_.Warning("the shared picture cannot be shown: " + why);
        preview_->Release();
        return;
    }
    Picture picture = PreviewOf(*image, kPreviewDivisor);
    preview_->Show(picture);
}

void LocalShareSheet::CopyPath() {
    // The share is looked up when the button is pressed, because the buttons are built once per
    // scene and serve later shares too.
    if (shares_.empty() || shares_.back().files.empty()) return;
    const std::string& path = shares_.back().files.front();
    copied_.push_back(path);
    // Recorded first, then passed on only if a handler is set, as calling an empty std::function
    // throws.
    if (copyText) copyText(path);
}

void LocalShareSheet::OpenFolder() {
    if (shares_.empty() || shares_.back().files.empty()) return;
    const std::string folder = FolderOf(shares_.back().files.front());
    foldersOpened_.push_back(folder);
    if (openFolder) openFolder(folder);
}
