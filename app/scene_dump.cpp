/*
 * Turns the running scene into one JSON object. DumpScene walks the root objects through DumpTree,
 * which adds each object to a flat list, parent before children, with DumpObject's entry and the
 * screen area from its placement. The preferences, the log and the clipboard join that list, then
 * AddSection adds the game's sections and after them the caller's. Fields, parameters and
 * preferences all pass through Value, so their numbers are written alike.
 */
#include "app/scene_dump.h"

#include "content/game_dump.h"
#include "platform/audio.h"

#include <cmath>
#include <cstdio>

#include "platform/base/float_json.h"
#include "platform/core/animation.h"
#include "platform/core/engine.h"
#include "platform/core/layout.h"
#include "platform/core/particles.h"
#include "platform/core/ui.h"

namespace {

using Json = nlohmann::json;

// A value of a field, a parameter or a preference. Every single-precision number is written
// as the shortest text that reads back to it, as the save file's dump writes it.
template <typename T>
Json Value(const T& value) {
    // Chosen at compile time, as each type fits only its own branch. A SharedText that holds
    // nothing gives null, which a reader can tell from an empty text.
    if constexpr (std::is_same_v<T, float>)
        return FloatToJson(value);
    else if constexpr (std::is_same_v<T, SharedText>)
        return value ? Json(std::string(*value)) : Json(nullptr);
    else
        return value;
}

std::string Hex(const Color& c) {
    // Clamping first keeps each channel within two digits; 0.5 gives 127.5, rounded to 128, so 80.
    const auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b),
                  byte(c.a));
    return text;
}

Json Vector(const Vec3& v) {
    // None of the items is a name paired with a value, so the library makes this list an array,
    // not an object.
    return {Value(v.x), Value(v.y), Value(v.z)};
}

Json AnimatorParameters(const Animator& animator) {
    Json params = Json::object();
    for (const auto& p : animator.parameters())
        params[p.name] = std::visit([](auto v) { return Value(v); }, p.value);
    return params;
}

Json PublicFieldsOf(Component& component) {
    Json fields = Json::object();
    for (const auto& field : component.PublicFields())
        fields[std::string(field.name)] = std::visit(
            [](const auto& ref) {
                // An enum field is read through its own getter; the other kinds are dereferenced
                // to the component's present value.
                if constexpr (std::is_same_v<std::decay_t<decltype(ref)>, EnumField>)
                    return Value(ref.get(ref.field));
                else
                    return Value(*ref);
            },
            field.ref);
    return fields;
}

}  // namespace

Json DumpObject(const GameObject& o) {
    Json j{{"path", o.Path()},
           {"name", o.name()},
           {"active", o.activeSelf()},
           {"activeInHierarchy", o.activeInHierarchy()},
           {"position", Vector(o.transform.position)},
           {"scale", Vector(o.transform.scale)}};
    Json components = Json::array();
    for (const auto& c : o.components())
        components.push_back({{"kind", std::string(c->Kind())}, {"fields", PublicFieldsOf(*c)}});
    j["components"] = components;
    // Text goes before Image: both would fill "color", so an object with both shows its text's.
    if (const auto* text = o.GetComponent<Text>()) {
        j["text"] = text->text;
        j["color"] = Hex(text->color);
    } else if (const auto* image = o.GetComponent<Image>()) {
        j["color"] = Hex(image->color);
    }
    if (const auto* field = o.GetComponent<InputField>()) j["input"] = field->text;
    if (const auto* button = o.GetComponent<Button>()) {
        j["pressable"] = button->CanPress();
        // Starts as an array so that a button without listeners shows [] and not null.
        Json operations = Json::array();
        for (const auto& l : button->listeners())
            operations.push_back(l.operation);
        j["operations"] = operations;
    }
    if (const auto* animator = o.GetComponent<Animator>()) {
        j["animator"] = AnimatorParameters(*animator);
        j["state"] = animator->state();
    }
    // Particles and sound share "playing", so an object with both tells only of its particles.
    if (const auto* particles = o.GetComponent<ParticleSystem>()) {
        j["playing"] = particles->IsPlaying();
        j["timesPlayed"] = particles->timesPlayed();
    } else if (const auto* source = o.GetComponent<AudioSource>()) {
        j["playing"] = source->isPlaying();  // the object's first source: the music's own
        j["clip"] = source->clip ? source->clip->name : "";
    }
    return j;
}

namespace {

// An area in virtual screen pixels, as tap-at takes them: [left, bottom, width, height].
Json ScreenArea(const Rect& world, Vec2 screen) {
    // World coordinates have their origin at the centre of the screen, so half the screen is
    // added: on a screen 800 wide, x = -400 becomes 0.
    return {Value(world.x + screen.x / 2), Value(world.y + screen.y / 2), Value(world.width),
            Value(world.height)};
}

void DumpTree(const GameObject& o, const Placement& placement, Vec2 screen, Json& out) {
    out.push_back(DumpObject(o));
    // The area must be set before the children are added, while back() is still this object's
    // entry.
    out.back()["rect"] = ScreenArea(placement.rect, screen);
    for (const auto& child : o.children())
        DumpTree(*child, PlaceChild(*child, placement), screen, out);
}

// A section under its name: the public fields of its component, when it shows one, beside what
// it produces.
void AddSection(Json& dump, const DumpSection& section) {
    if (!section.component) {
        dump[section.name] = section.produce();
        return;
    }
    Component* component = section.component();
    // No component at the moment means no section at all, and produce() is not called.
    if (!component) return;
    Json entry = PublicFieldsOf(*component);
    // A produced key replaces a field of the same name. The produced value must be an object here,
    // since update throws on any other kind.
    entry.update(section.produce());
    dump[section.name] = entry;
}

Json DumpPrefs(const Prefs& prefs) {
    Json j = Json::object();
    for (const auto& [key, value] : prefs.All())
        j[key] = std::visit([](const auto& v) { return Value(v); }, value);
    return j;
}

}  // namespace

Json DumpScene(Engine& engine, const std::vector<DumpSection>& sections) {
    Json objects = Json::array();
    const Vec2 screen{static_cast<float>(engine.platform.screen.width()),
                      static_cast<float>(engine.platform.screen.height())};
    for (const auto& root : engine.scene.roots())
        DumpTree(*root, PlacementOf(*root, screen), screen, objects);
    Json log = Json::array();
    for (const auto& entry : engine.log.Entries())
        log.push_back({{"level", entry.level == Log::Level::Warning ? "warning" : "line"},
                       {"text", entry.text}});
    Json j{{"frame", engine.scene.frameCount()},
           // Frames last a single-precision time, and the clock is read at that precision.
           {"time", Value(static_cast<float>(engine.scene.time()))},
           {"screen", {engine.platform.screen.width(), engine.platform.screen.height()}},
           {"objects", objects},
           {"prefs", DumpPrefs(engine.prefs)},
           {"log", log}};
    // The run's own clipboard, once it holds text; a window's is the desktop's, never shown.
    if (&engine.platform.clipboard == &engine.memoryClipboard)
        if (const auto copied = engine.memoryClipboard.Text()) j["clipboard"] = *copied;
    for (const auto& section : GameDumpSections(engine.scene))
        AddSection(j, section);
    // These come last, so a section named like an earlier entry replaces it.
    for (const auto& section : sections)
        AddSection(j, section);
    return j;
}

std::string DumpText(const Json& json) {
    // The false leaves letters outside ASCII as they are instead of writing them as escapes.
    return json.dump(2, ' ', false, Json::error_handler_t::replace);
}
