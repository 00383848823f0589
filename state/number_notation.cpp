#include "state/number_notation.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/number_words.h"

namespace {

struct Row {
    double from;
    double below;
    double divisor;
    const char* suffix;
};

// The cash form has every row; the count form stops before the last.
constexpr std::array<Row, 5> kRows{{
    {1e4, 1e6, 1e3, "K"},
    {1e6, 1e9, 1e6, "M"},
    {1e9, 1e12, 1e9, "B"},
    {1e12, 1e15, 1e12, "T"},
    {1e15, 1e18, 1e15, "Qa"},
}};

std::string Fixed(double value, int decimals) {
    if (const char* word = NonFiniteWord(value)) return word;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

}  // namespace

std::string WordNotation(double number, bool isCash) {
    const size_t rows = isCash ? kRows.size() : kRows.size() - 1;
    for (size_t i = 0; i < rows; ++i) {
        // The range is chosen before rounding, so 999,999 reads 1000.0K, not 1.0M.
        if (number >= kRows[i].from && number < kRows[i].below)
            return Fixed(number / kRows[i].divisor, 1) + kRows[i].suffix;
    }
    return Fixed(number, isCash ? 1 : 0);
}

std::string WholeNumber(double value) {
    return Fixed(value, 0);
}

std::string OneDecimal(double value) {
    return Fixed(value, 1);
}

std::string GeneralNumber(float value) {
    if (const char* word = NonFiniteWord(value)) return word;
    if (value == 0) return "0";
    // Rounding to seven significant digits first tells the exponent after rounding.
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.6e", static_cast<double>(value));
    const char* e = std::strchr(scientific, 'e');
    const int exponent = std::atoi(e + 1);
    std::string mantissa(scientific, static_cast<size_t>(e - scientific));
    const auto stripZeros = [](std::string text) {
        if (text.find('.') == std::string::npos) return text;
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.') text.pop_back();
        return text;
    };
    if (exponent > -5 && exponent < 7) {
        char fixed[64];
        std::snprintf(fixed, sizeof fixed, "%.*f", 6 - exponent, std::atof(scientific));
        return stripZeros(fixed);
    }
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return stripZeros(mantissa) + suffix;
}

std::string Dollars(std::string amount) {
    // Inserting rather than adding sidesteps a false -Wrestrict of g++ 12 on "$" + string.
    amount.insert(amount.begin(), '$');
    return amount;
}
