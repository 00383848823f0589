/*
 * Converts one video record to a JSON object for dumps.
 */
#include "state/video_json.h"

#include "platform/base/float_json.h"

nlohmann::json VideoToJson(const Video& video) {
    // A missing description becomes null, not an empty string; the card count is left out because
    // it belongs to the running game.
    return {
        {"Type", video.Type},
        {"Likes", FloatToJson(video.Likes)},
        {"Comments", FloatToJson(video.Comments)},
        {"Shares", FloatToJson(video.Shares)},
        {"Views", FloatToJson(video.Views)},
        {"Description",
         video.Description ? nlohmann::json(std::string(*video.Description)) : nullptr},
        {"IsFollowed", video.IsFollowed},
        {"ViewsUnWithdrawed", FloatToJson(video.ViewsUnWithdrawed)},
    };
}
