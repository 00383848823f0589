// Every commenter of the catalogue has an avatar picture made by the build: round, on a clear
// background, large enough for a comment row on a tall phone.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "content/content_data.h"

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Uint8 AlphaAt(SDL_Surface* s, int x, int y) {
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
    return a;
}

TEST(CommenterAvatars, EveryCommenterHasARoundPictureOfItsOwn) {
    std::string error;
    const auto content = LoadContentData(DefaultContentFolder(), error);
    ASSERT_TRUE(content) << error;
    std::set<std::string> avatars;
    for (const User& user : content->users) {
        avatars.insert(user.Avatar);
        const std::string file =
            std::string(ZUMBLY_ASSETS_DIR) + "/sprites/" + user.Avatar + ".png";
        Surface loaded(IMG_Load(file.c_str()));
        ASSERT_TRUE(loaded) << user.username << ": " << file << ": " << IMG_GetError();
        Surface picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        ASSERT_TRUE(picture);
        EXPECT_GE(picture->w, 216) << file;  // a 108-unit avatar on a 2x screen
        EXPECT_EQ(picture->w, picture->h) << file;
        EXPECT_EQ(AlphaAt(picture.get(), 2, 2), 0) << file << ": the corners are clear";
        EXPECT_EQ(AlphaAt(picture.get(), picture->w / 2, picture->h / 2), 255) << file;
    }
    EXPECT_EQ(avatars.size(), content->users.size()) << "no two commenters share a face";
}

}  // namespace
