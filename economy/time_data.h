// The world-time service's reply and the reading of its date and time. Both take outside
// text and never fail louder than an empty result with the reason, whatever the text holds.
//
// The reply is a JSON object with a string member "datetime" such as
// "2024-03-05T23:59:59.123456+01:00". Only the date at its start and the first time of day in
// it count: fractions of a second and the zone offset are dropped, so two readings compare as
// the service's wall clock showed them.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The one member of the reply the game reads.
struct TimeData {
    std::string datetime;
};

// A wall-clock reading to the second, in no particular zone.
using WorldDateTime = std::chrono::local_seconds;

// The date at the very start of the text ("2024-03-05") joined with the first time of day in
// it ("23:59:59"); nothing when either is missing or they name no real moment.
std::optional<WorldDateTime> ParseDateTime(std::string_view text);

// The longest datetime text taken: "2024-03-05T23:57:31.123456+01:00" is 32 characters.
constexpr size_t kLongestDateTime = 64;

// The reply of the world-time service, when it is a JSON object whose "datetime" text holds a
// date and a time of day, in at most kLongestDateTime characters; otherwise nothing, and why
// says what is wrong with it.
std::optional<TimeData> ReadTimeData(std::string_view body, std::string& why);

// The reading as text in a strftime pattern ("%d.%m.%Y %H:%M:%S"); empty if it does not fit.
std::string FormatDateTime(WorldDateTime moment, const std::string& pattern);
