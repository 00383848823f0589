#include "platform/sdl/module_clips.h"

#include <dlfcn.h>

#include "platform/log.h"

namespace {

// A clip opened while the module loads: it opens the module's decoder at its first picture
// asked for after the module is in, and passes every question on to it from then on.
class PendingClip final : public ClipDecoder {
public:
    PendingClip(ModuleClips& clips, std::string address, int width, int height)
        : clips_(clips), address_(std::move(address)), width_(width), height_(height) {}

    bool PictureAt(double clipSeconds, Picture& out) override {
        if (!decoder_) {
            ClipService* service = clips_.Loaded();
            if (!service) {
                error_ = clips_.problem();
                return false;
            }
            decoder_ = service->Open(address_, width_, height_);
            if (!decoder_) return false;
        }
        return decoder_->PictureAt(clipSeconds, out);
    }
    const std::string& error() const override { return decoder_ ? decoder_->error() : error_; }

private:
    ModuleClips& clips_;
    std::string address_;
    int width_, height_;
    std::unique_ptr<ClipDecoder> decoder_;
    std::string error_;
};

}  // namespace

ModuleClips::ModuleClips(Log& log, std::string assetsFolder, const std::string& module)
    : log_(log), assetsFolder_(std::move(assetsFolder)) {
    loader_ = std::thread([this, module] {
        // Bound lazily: binding every function of a hundred libraries at once took longer than
        // binding the few the clips call, mostly on their own threads, when first called.
        if (void* loaded = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL); !loaded)
            loadError_ = "cannot load the clip module: " + std::string(dlerror());
        else if (!(maker_ = reinterpret_cast<ClipServiceMaker>(dlsym(loaded, kClipServiceMaker))))
            loadError_ = "the clip module " + module + " is broken: " + dlerror();
        loaded_.store(true, std::memory_order_release);
    });
}

// The module itself stays loaded: code of its libraries may still run until the process ends.
ModuleClips::~ModuleClips() {
    service_.reset();
    if (loader_.joinable()) loader_.join();
}

ClipService* ModuleClips::Loaded() {
    if (service_ || !problem_.empty()) return service_.get();
    if (!loaded_.load(std::memory_order_acquire)) return nullptr;
    loader_.join();
    if (maker_) service_.reset(maker_(log_, assetsFolder_.c_str()));
    problem_ = !loadError_.empty() ? loadError_
               : !service_         ? std::string("the clip module made no clip service")
                                   : std::string();
    if (!problem_.empty()) log_.Warning(problem_ + "; clips show no pictures");
    return service_.get();
}

std::unique_ptr<ClipDecoder> ModuleClips::Open(const std::string& address, int width, int height) {
    if (ClipService* service = Loaded()) return service->Open(address, width, height);
    return std::make_unique<PendingClip>(*this, address, width, height);
}
