#include "platform/base/float_json.h"

#include <cstdlib>

#include "platform/base/number_words.h"
#include "platform/compat/shortest_digits.h"

nlohmann::json FloatToJson(float value) {
    if (const char* word = NonFiniteWord(value)) return word;
    // The shortest digits that give this float back, read as a double.
    return std::strtod(compat::ShortestDigits(value).c_str(), nullptr);
}
