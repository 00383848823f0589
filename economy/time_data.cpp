/*
 * Turns outside text into a checked wall-clock moment, and such a moment back into text.
 * ReadTimeData takes the datetime member out of a JSON reply and accepts it only if ParseDateTime
 * can read it, yet returns the original text. ParseDateTime finds the date and time by pattern,
 * then checks them against the calendar. FormatDateTime goes the other way through a std::tm.
 */
#include "economy/time_data.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

using namespace std::chrono;

const std::regex& DatePattern() {
    // Built on the first call and reused, since compiling a regex costs far more than a search
    // this short.
    static const std::regex pattern(R"(\d{4}-\d{2}-\d{2})", std::regex::optimize);
    return pattern;
}

const std::regex& TimePattern() {
    static const std::regex pattern(R"(\d{2}:\d{2}:\d{2})", std::regex::optimize);
    return pattern;
}

}  // namespace

std::optional<WorldDateTime> ParseDateTime(std::string_view text) {
    std::match_results<std::string_view::const_iterator> date, time;
    // The date only counts at the very start.
    if (!std::regex_search(text.begin(), text.end(), date, DatePattern(),
                           std::regex_constants::match_continuous) ||
        !std::regex_search(text.begin(), text.end(), time, TimePattern()))
        return std::nullopt;

    // Only the matched pieces are joined, which drops whatever stood between or after them. An
    // offset such as +01:00 cannot pass for the time, as it lacks a third pair of digits.
    std::istringstream joined(date.str() + " " + time.str());
    // Keeps the parsing independent of the program's global locale.
    joined.imbue(std::locale::classic());
    std::tm parts{};
    joined >> std::get_time(&parts, "%Y-%m-%d %H:%M:%S");
    if (joined.fail()) return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 2024-03-05 arrives as 124, 2 and 5.
    const year_month_day day{year{parts.tm_year + 1900}, month(unsigned(parts.tm_mon + 1)),
                             std::chrono::day(unsigned(parts.tm_mday))};
    // get_time takes a 31st of any month and a leap second; neither is a moment of a clock.
    if (!day.ok() || day.year() < year{1} || parts.tm_sec > 59) return std::nullopt;
    return local_days{day} + hours{parts.tm_hour} + minutes{parts.tm_min} + seconds{parts.tm_sec};
}

std::optional<TimeData> ReadTimeData(std::string_view body, std::string& why) {
    // With exceptions off, malformed text yields a discarded value, which the next check catches.
    const auto json = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) {
        why = "the world-time reply is not a JSON object";
        return std::nullopt;
    }
    const auto member = json.find("datetime");
    if (member == json.end() || !member->is_string()) {
        why = "the world-time reply has no datetime text";
        return std::nullopt;
    }
    TimeData data{member->get<std::string>()};
    // The text is stored as it is: a date and a time with fractions and an offset, never a
    // reply of any length copied into the preferences.
    if (data.datetime.size() > kLongestDateTime) {
        why = "the world-time reply's datetime is longer than " + std::to_string(kLongestDateTime) +
              " characters";
        return std::nullopt;
    }
    // Comes after the length check, so the pattern search runs over at most kLongestDateTime
    // characters.
    if (!ParseDateTime(data.datetime)) {
        why = "the world-time reply's datetime does not start with a date and hold a time of day";
        return std::nullopt;
    }
    return data;
}

std::string FormatDateTime(WorldDateTime moment, const std::string& pattern) {
    // floor rounds toward the earlier day, so moments before 1970 also keep a time of day from 0
    // up.
    const local_days dayStart = floor<days>(moment);
    const year_month_day day{dayStart};
    const hh_mm_ss clock{moment - dayStart};
    std::tm parts{};
    parts.tm_year = int(day.year()) - 1900;
    parts.tm_mon = int(unsigned(day.month())) - 1;
    parts.tm_mday = int(unsigned(day.day()));
    parts.tm_hour = int(clock.hours().count());
    parts.tm_min = int(clock.minutes().count());
    parts.tm_sec = int(clock.seconds().count());
    parts.tm_wday = int(weekday{dayStart}.c_encoding());
    // Days since 1 January, counted from 0: 5 March 2024 gives 31 + 29 + 4 = 64.
    parts.tm_yday = int((dayStart - local_days{day.year() / January / 1}).count());
    char text[128];
    // strftime returns 0 when the result does not fit, and the buffer's content is then
    // unspecified, so the string is built from the length.
    const size_t length = std::strftime(text, sizeof text, pattern.c_str(), &parts);
    return std::string(text, length);
}
