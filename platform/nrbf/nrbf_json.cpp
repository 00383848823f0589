#include "platform/nrbf/nrbf_json.h"

#include <cmath>
#include <optional>

#include "platform/base/number_words.h"
#include "platform/compat/shortest_digits.h"

namespace nrbf {
namespace {

// JSON has no numbers for these.
std::optional<nlohmann::json> NonFiniteToJson(double value) {
    if (const char* word = NonFiniteWord(value)) return word;
    return std::nullopt;
}

nlohmann::json TypeToJson(const TypeInfo& type) {
    nlohmann::json json = {{"kind", NameOf(type.binaryType)}};
    switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            json["primitive"] = NameOf(type.primitive);
            break;
        case BinaryType::SystemClass:
            json["class"] = type.className;
            break;
        case BinaryType::Class:
            json["class"] = type.className;
            json["library"] = type.libraryId;
            break;
        default:
            break;
    }
    return json;
}

nlohmann::json PrimitiveToJson(const Primitive& primitive) {
    nlohmann::json value;
    std::visit(
        [&](const auto& content) {
            if constexpr (std::is_same_v<std::decay_t<decltype(content)>, float>)
                value = FloatToJson(content);
            else if constexpr (std::is_same_v<std::decay_t<decltype(content)>, double>)
                value = NonFiniteToJson(content).value_or(content);
            else
                value = content;
        },
        primitive.value);
    return {{NameOf(primitive.type), value}};
}

nlohmann::json ObjectToJson(const Graph& graph, const Object& object);

nlohmann::json ValueToJson(const Graph& graph, const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Null:
            return value.nullCount() == 1 ? nlohmann::json(nullptr)
                                          : nlohmann::json{{"nulls", value.nullCount()}};
        case Value::Kind::Primitive:
            return PrimitiveToJson(*graph.PrimitiveOf(value));
        case Value::Kind::Reference:
            return {{"ref", value.referenceId()}};
        case Value::Kind::Inline:
            break;
    }
    return ObjectToJson(graph, graph.objects[value.inlineObject()]);
}

nlohmann::json ClassToJson(const Graph& graph, const ClassObject& object) {
    const ClassInfo& info = graph.ClassOf(object);
    nlohmann::json members = nlohmann::json::array();
    for (size_t i = 0; i < info.memberNames.size(); ++i) {
        members.push_back({{"name", info.memberNames[i]},
                           {"type", info.hasMemberTypes ? TypeToJson(info.memberTypes[i])
                                                        : nlohmann::json(nullptr)},
                           {"value", ValueToJson(graph, object.values[i])}});
    }
    return {{"class", info.name},
            {"library", info.libraryId ? nlohmann::json(*info.libraryId) : nlohmann::json()},
            {"members", std::move(members)}};
}

nlohmann::json ArrayToJson(const Graph& graph, const ArrayObject& array) {
    nlohmann::json elements = nlohmann::json::array();
    for (size_t i = 0; i < array.ElementCount(); ++i)
        elements.push_back(ValueToJson(graph, array.Element(i)));
    return {{"arrayType", NameOf(array.arrayType)},
            {"lengths", array.lengths},
            {"elementType", TypeToJson(array.elementType)},
            {"elements", std::move(elements)}};
}

nlohmann::json ObjectToJson(const Graph& graph, const Object& object) {
    nlohmann::json json = {
        {"id", object.id}, {"record", NameOf(object.record)}, {"offset", object.offset}};
    if (const auto* instance = object.AsClass())
        json.update(ClassToJson(graph, *instance));
    else if (const auto* array = object.AsArray())
        json.update(ArrayToJson(graph, *array));
    else
        json["value"] = object.AsString()->value;
    return json;
}

}  // namespace

nlohmann::json ToJson(const Graph& graph) {
    nlohmann::json libraries = nlohmann::json::array();
    for (const auto& library : graph.libraries)
        libraries.push_back(
            {{"id", library.id}, {"name", library.name}, {"offset", library.offset}});
    nlohmann::json records = nlohmann::json::array();
    for (const auto& object : graph.objects)
        if (!object.inlined) records.push_back(ObjectToJson(graph, object));
    return {{"rootId", graph.rootId},
            {"headerId", graph.headerId},
            {"libraries", std::move(libraries)},
            {"records", std::move(records)}};
}

nlohmann::json FloatToJson(float value) {
    if (auto name = NonFiniteToJson(value)) return *name;
    // The shortest digits that give this float back, read as a double: 0.1f prints as 0.1.
    return std::strtod(compat::ShortestDigits(value).c_str(), nullptr);
}

}  // namespace nrbf
