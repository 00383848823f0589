#include "platform/video.h"

#include <utility>

#include "platform/log.h"
#include "platform/platform.h"

void RenderTexture::Show(Picture& picture) {
    TellReader();
    std::swap(picture_, picture);
    ++serial_;
}

void RenderTexture::Release() {
    TellReader();
    if (picture_.planes.empty() && picture_.width == 0) return;
    picture_ = Picture{};
    ++serial_;
}

void RenderTexture::TellReader() {
    if (PictureReader* reader = std::exchange(reader_, nullptr)) reader->FinishReading(*this);
}

void VideoPlayer::Play() {
    if (playing_) return;
    playing_ = true;
    offFor_ = 0;
    WakeUpdates();
}

void VideoPlayer::Stop() {
    playing_ = false;
    // The buffer kept for the next picture is the size of a picture; a feed has a stopped
    // player on every card that ever played. The decoder holds a few pictures decoded ahead
    // and its own reference pictures (at 1080 x 1920 about 15 MB), and a swipe stops a player
    // every half second or so: it goes at once, and only the picture shown stays a while.
    spare_ = Picture{};
    decoder_.reset();
}

void VideoPlayer::Update(float dt) {
    if (!playing_) {
        // A card scrolled out of sight lets its picture go after a while.
        offFor_ += dt;
        if (offFor_ >= releaseAfter) {
            if (targetTexture) targetTexture->Release();
            SleepUpdates();  // nothing more to let go until it plays again
        }
        return;
    }
    if (url.empty()) return;
    if (!decoder_ || openedUrl_ != url) {
        if (failed_ && openedUrl_ == url) return;  // a clip that failed stays blank
        openedUrl_ = url;
        failed_ = false;
        clipTime_ = 0;
        decoder_ = platform().clips.Open(url, targetTexture ? targetTexture->width() : 0,
                                         targetTexture ? targetTexture->height() : 0);
        if (!decoder_) {
            failed_ = true;  // the backend plays no clips: quietly blank
            return;
        }
    }
    clipTime_ += dt;
    if (decoder_->PictureAt(clipTime_, spare_)) {
        if (targetTexture) targetTexture->Show(spare_);
        // The picture shown before is only a buffer to reuse now: lent pixels go back to the
        // decoder at once rather than a picture later.
        spare_.GiveBack();
    } else if (!decoder_->error().empty()) {
        platform().log.Warning("clip " + url + " cannot be played: " + decoder_->error());
        decoder_.reset();
        failed_ = true;
    }
}
