#include "app/scene_dump.h"

#include <cmath>
#include <cstdio>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/ui.h"
#include "state/save_script.h"

namespace {

using Json = nlohmann::json;

// JSON has no NaN or infinity; such numbers are written as text.
Json Number(double value) {
    if (std::isfinite(value)) return value;
    return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
}

std::string Hex(const Color& c) {
    const auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b),
                  byte(c.a));
    return text;
}

Json Vector(const Vec3& v) {
    return {Number(v.x), Number(v.y), Number(v.z)};
}

Json FieldValue(const FieldRef& ref) {
    return std::visit(
        [](auto* p) -> Json {
            if constexpr (std::is_same_v<decltype(p), float*>)
                return Number(*p);
            else
                return *p;
        },
        ref);
}

Json AnimatorParameters(const Animator& animator) {
    Json params = Json::object();
    for (const auto& p : animator.parameters())
        std::visit([&](auto v) { params[p.name] = v; }, p.value);
    return params;
}

Json DumpObject(const GameObject& o) {
    Json j{{"path", o.Path()},
           {"name", o.name()},
           {"active", o.activeSelf()},
           {"activeInHierarchy", o.activeInHierarchy()},
           {"position", Vector(o.transform.position)},
           {"scale", Vector(o.transform.scale)}};
    Json kinds = Json::array();
    for (const auto& c : o.components())
        kinds.push_back(std::string(c->Kind()));
    j["components"] = kinds;
    if (const auto* text = o.GetComponent<Text>()) {
        j["text"] = text->text;
        j["color"] = Hex(text->color);
    } else if (const auto* image = o.GetComponent<Image>()) {
        j["color"] = Hex(image->color);
    }
    if (const auto* field = o.GetComponent<InputField>()) j["input"] = field->text;
    if (const auto* button = o.GetComponent<Button>()) {
        j["pressable"] = button->CanPress();
        Json operations = Json::array();
        for (const auto& l : button->listeners())
            operations.push_back(l.operation);
        j["operations"] = operations;
    }
    if (const auto* animator = o.GetComponent<Animator>()) {
        j["animator"] = AnimatorParameters(*animator);
        j["state"] = animator->state();
    }
    if (const auto* particles = o.GetComponent<ParticleSystem>()) {
        j["playing"] = particles->IsPlaying();
        j["timesPlayed"] = particles->timesPlayed();
    }
    return j;
}

void DumpTree(const GameObject& o, Json& out) {
    out.push_back(DumpObject(o));
    for (const auto& child : o.children())
        DumpTree(*child, out);
}

Json DumpVideo(const Video& v) {
    return {{"Type", v.Type},
            {"Likes", Number(v.Likes)},
            {"Comments", Number(v.Comments)},
            {"Shares", Number(v.Shares)},
            {"Views", Number(v.Views)},
            {"Description", v.Description ? Json(*v.Description) : Json()},
            {"IsFollowed", v.IsFollowed},
            {"ViewsUnWithdrawed", Number(v.ViewsUnWithdrawed)}};
}

Json DumpState(SaveScript& state) {
    Json j = Json::object();
    for (const auto& field : state.PublicFields())
        j[std::string(field.name)] = FieldValue(field.ref);
    Json videos = Json::array();
    for (const auto& v : state.videos)
        videos.push_back(DumpVideo(v));
    j["videos"] = videos;
    return j;
}

Json DumpPrefs(const Prefs& prefs) {
    Json j = Json::object();
    // By pair rather than by structured binding, which clang 14 cannot capture in a lambda.
    for (const auto& entry : prefs.All())
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
                    j[entry.first] = Number(v);
                else
                    j[entry.first] = v;
            },
            entry.second);
    return j;
}

}  // namespace

Json DumpScene(Engine& engine, const RecordingBrowser* browser) {
    Json objects = Json::array();
    for (const auto& root : engine.scene.roots())
        DumpTree(*root, objects);
    Json log = Json::array();
    for (const auto& entry : engine.log.Entries())
        log.push_back({{"level", entry.level == Log::Level::Warning ? "warning" : "line"},
                       {"text", entry.text}});
    Json j{{"frame", engine.scene.frameCount()},
           {"time", engine.scene.time()},
           {"screen", {engine.platform.screen.width(), engine.platform.screen.height()}},
           {"objects", objects},
           {"prefs", DumpPrefs(engine.prefs)},
           {"log", log}};
    if (auto* state = engine.scene.FindComponent<SaveScript>()) j["SaveScript"] = DumpState(*state);
    if (browser) j["opened"] = browser->opened;
    return j;
}
