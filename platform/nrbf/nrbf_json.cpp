/*
 * Turns a record graph into JSON by walking it once and handing pieces to the stream as it goes.
 * WriteJson opens the document and visits the top-level records; WriteObject writes what all
 * records share, then the members, the elements or the text. WriteValue handles one value and
 * calls WriteObject again for a record written in place, so the recursion goes as deep as such
 * records nest. References come out as bare ids, which is why a cycle in the graph cannot loop.
 * Each BeginObject or BeginArray needs its own End, in nesting order.
 */
#include "platform/nrbf/nrbf_json.h"

#include <cmath>
#include <optional>

#include "platform/base/float_json.h"
#include "platform/base/number_words.h"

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
            // Put into nlohmann's json directly, the float 0.1 would widen to the double
            // 0.10000000149011612, so floats go through FloatToJson.
            if constexpr (std::is_same_v<std::decay_t<decltype(content)>, float>)
                value = FloatToJson(content);
            else if constexpr (std::is_same_v<std::decay_t<decltype(content)>, double>)
                value = NonFiniteToJson(content).value_or(content);
            else
                value = content;
        },
        primitive.value);
    // The key is the type's name, so values that look alike in JSON, such as an Int32 and an
    // Int64, stay distinguishable.
    return {{NameOf(primitive.type), value}};
}

// Declared ahead because WriteValue and WriteObject call each other.
void WriteObject(const Graph& graph, const Object& object, JsonStream& json);

void WriteValue(const Graph& graph, const Value& value, JsonStream& json) {
    switch (value.kind()) {
        case Value::Kind::Null:
            json.Value(value.nullCount() == 1 ? nlohmann::json(nullptr)
                                              : nlohmann::json{{"nulls", value.nullCount()}});
            return;
        case Value::Kind::Primitive:
            // The optional can be dereferenced here, as PrimitiveOf is empty only for values of
            // another kind.
            json.Value(PrimitiveToJson(*graph.PrimitiveOf(value)));
            return;
        case Value::Kind::Reference:
            json.Value({{"ref", value.referenceId()}});
            return;
        case Value::Kind::Inline:
            break;
    }
    WriteObject(graph, graph.objects[value.inlineObject()], json);
}

void WriteClassMembers(const Graph& graph, const ClassObject& object, JsonStream& json) {
    const ClassInfo& info = graph.ClassOf(object);
    json.Member("class", info.name);
    // A JSON null stands for a class of the core library, which names none.
    json.Member("library", info.libraryId ? nlohmann::json(*info.libraryId) : nlohmann::json());
    json.Key("members");
    json.BeginArray();
    for (size_t i = 0; i < info.memberNames.size(); ++i) {
        json.BeginObject();
        json.Member("name", info.memberNames[i]);
        // memberTypes is empty when the record carried no types, so it must not be indexed then.
        json.Member("type", info.hasMemberTypes ? TypeToJson(info.memberTypes[i])
                                                : nlohmann::json(nullptr));
        json.Key("value");
        // Names and values run in parallel: the reader stores one value per member and admits no
        // null runs there.
        WriteValue(graph, object.values[i], json);
        json.End();
    }
    json.End();
}

// The elements listed can be fewer than the lengths multiply to: five nulls in a row are one
// {"nulls": 5}. Packed primitives are unpacked one at a time.
void WriteArrayMembers(const Graph& graph, const ArrayObject& array, JsonStream& json) {
    json.Member("arrayType", NameOf(array.arrayType));
    json.Member("lengths", array.lengths);
    json.Member("elementType", TypeToJson(array.elementType));
    json.Key("elements");
    json.BeginArray();
    for (size_t i = 0; i < array.ElementCount(); ++i)
        WriteValue(graph, array.Element(i), json);
    json.End();
}

// Written member by member: an array of millions of elements never stands as one tree.
void WriteObject(const Graph& graph, const Object& object, JsonStream& json) {
    json.BeginObject();
    json.Member("id", object.id);
    json.Member("record", NameOf(object.record));
    json.Member("offset", object.offset);
    // The content has three alternatives, so what is neither a class nor an array is a string.
    if (const auto* instance = object.AsClass())
        WriteClassMembers(graph, *instance, json);
    else if (const auto* array = object.AsArray())
        WriteArrayMembers(graph, *array, json);
    else
        json.Member("value", object.AsString()->value);
    json.End();
}

}  // namespace

void WriteJson(const Graph& graph, JsonStream& json) {
    json.BeginObject();
    json.Member("rootId", graph.rootId);
    json.Member("headerId", graph.headerId);
    json.Key("libraries");
    json.BeginArray();
    for (const auto& library : graph.libraries)
        json.Value({{"id", library.id}, {"name", library.name}, {"offset", library.offset}});
    json.End();
    json.Key("records");
    json.BeginArray();
    // Records written in place also sit in graph.objects; without this test they would appear
    // twice.
    for (const auto& object : graph.objects)
        if (!object.inlined) WriteObject(graph, object, json);
    json.End();
    json.End();
}

}  // namespace nrbf
