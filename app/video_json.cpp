/*
 * Builds one flat JSON object from a video, keyed by field name.
 */
#include "app/video_json.h"

#include "platform/nrbf/nrbf_json.h"

nlohmann::json VideoToJson(const Video& video) {
    // An unset Description becomes JSON null; the json wrapper gives both branches of its
    // conditional one type.
    return {
        {"Type", video.Type},
        {"Likes", nrbf::FloatToJson(video.Likes)},
        {"Comments", nrbf::FloatToJson(video.Comments)},
        {"Shares", nrbf::FloatToJson(video.Shares)},
        {"Views", nrbf::FloatToJson(video.Views)},
        {"Description",
         video.Description ? nlohmann::json(std::string(*video.Description)) : nullptr},
        {"IsFollowed", video.IsFollowed},
        {"ViewsUnWithdrawed", nrbf::FloatToJson(video.ViewsUnWithdrawed)},
    };
}
