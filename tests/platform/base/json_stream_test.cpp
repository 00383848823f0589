#include "platform/base/json_stream.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Writes a tree through the stream, opening every container as a dump of a large one would.
void Stream(const nlohmann::json& tree, JsonStream& json) {
    if (tree.is_object()) {
        json.BeginObject();
        for (const auto& [key, value] : tree.items()) {
            json.Key(key);
            Stream(value, json);
        }
        json.End();
    } else if (tree.is_array()) {
        json.BeginArray();
        for (const auto& element : tree)
            Stream(element, json);
        json.End();
    } else {
        json.Value(tree);
    }
}

class JsonStreamText : public ::testing::TestWithParam<const char*> {};

// The streamed text is what a dump of the whole tree would print, byte for byte.
TEST_P(JsonStreamText, IsTheWholeTreesIndentedDump) {
    const auto tree = nlohmann::json::parse(GetParam());
    std::ostringstream streamed;
    JsonStream json(streamed);
    Stream(tree, json);
    EXPECT_EQ(streamed.str(), tree.dump(2) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Shapes, JsonStreamText,
                         ::testing::Values("{}", "[]", "7", R"("a\nline")",
                                           R"({"a": [], "b": {}, "c": [1, [2, []]]})",
                                           R"([{"x": {"y": [null, true, 1.5, "z"]}}, [], {}])",
                                           R"({"deep": [[[[{"k": "v"}]]]]})"));

// A small tree handed over whole takes the indent of the place it lands in.
TEST(JsonStream, AWholeValueTakesItsPlacesIndent) {
    const auto tree = nlohmann::json::parse(R"({"list": [{"a": [1, 2]}, {"b": {"c": 3}}]})");
    std::ostringstream streamed;
    JsonStream json(streamed);
    json.BeginObject();
    json.Key("list");
    json.BeginArray();
    for (const auto& element : tree["list"])
        json.Value(element);
    json.End();
    json.End();
    EXPECT_EQ(streamed.str(), tree.dump(2) + "\n");
}

TEST(JsonStream, TextThatIsNotUtf8IsReplacedOrRefused) {
    const nlohmann::json broken = std::string("a\xff");
    std::ostringstream replaced;
    JsonStream lenient(replaced);
    lenient.Value(broken);
    EXPECT_EQ(replaced.str(), "\"a\xEF\xBF\xBD\"\n");

    std::ostringstream refused;
    JsonStream strict(refused, nlohmann::json::error_handler_t::strict);
    strict.BeginObject();
    EXPECT_THROW(strict.Key("\xff"), nlohmann::json::type_error);
}

}  // namespace
