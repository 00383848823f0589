/*
 * Checks the path from the time service's reply to a time on screen: the JSON yields a datetime
 * text, the text parses to a wall-clock moment in whole seconds, and a pattern formats that moment
 * for a language. Replies and texts that do not fit are refused with an empty result, and the
 * reply reader also gives a reason.
 */
#include <gtest/gtest.h>

#include "content/content_data.h"
#include "economy/time_data.h"

namespace {

using namespace std::chrono;

// Builds a local time without any zone, so it compares equal to a parsed text whatever offset that
// text carried. The date is not validated here; callers pass real ones.
WorldDateTime At(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
    return local_days{year{y} / m / d} + hours{hh} + minutes{mm} + seconds{ss};
}

TEST(ParseDateTime, TakesTheDateAtTheStartAndTheFirstTimeOfDay) {
    struct Case {
        const char* text;
        WorldDateTime expected;
    };
    // Fractions are cut, not rounded: 09.999999 gives second 9. The offsets +01:00, -11:30 and Z
    // leave the hour as written.
    const Case cases[] = {
        {"2024-03-05T23:59:59.123456+01:00", At(2024, 3, 5, 23, 59, 59)},
        {"2024-03-05 23:59:59", At(2024, 3, 5, 23, 59, 59)},
        {"2024-03-05T00:00:09.999999-11:30", At(2024, 3, 5, 0, 0, 9)},
        {"2024-02-29T12:00:00Z", At(2024, 2, 29, 12, 0, 0)},
        // The time of day may stand anywhere after the date; the first one counts.
        {"2024-03-05 at noon, 12:00:00 then 13:00:00", At(2024, 3, 5, 12, 0, 0)},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseDateTime(c.text);
        // Stops the test on a refused text, since the next line dereferences the result.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

TEST(ParseDateTime, RefusesTextsWithoutADateAtTheStartOrATimeOfDay) {
    // The date must begin at the first character with all its digits, so a leading space or
    // 2024-3-5 fails. 29 February is refused in 2023, as is second 60, which a leap second would
    // have.
    for (const char* text : {"", "2024-03-05", "T23:59:59", " 2024-03-05T23:59:59",
                             "05-03-2024T23:59:59", "2024-3-5T23:59:59", "2024-03-05T23:59",
                             // Digits in the right places that name no moment of a clock.
                             "2024-02-30T10:00:00", "2023-02-29T10:00:00", "2024-13-01T10:00:00",
                             "2024-00-10T10:00:00", "2024-03-05T24:00:00", "2024-03-05T23:60:00",
                             "2024-03-05T23:59:60", "0000-01-01T00:00:00"})
        EXPECT_FALSE(ParseDateTime(text)) << '"' << text << '"';
}

TEST(ParseDateTime, FractionsAndOffsetsPlayNoPartInADifference) {
    const auto before = ParseDateTime("2024-03-05T23:59:59.123456+01:00");
    const auto after = ParseDateTime("2024-03-06T00:00:09.000001+01:00");
    // 23:59:59 to 00:00:09 is 10 seconds. The +05:00 reading is really four hours earlier than the
    // same clock time at +01:00, yet it also gives 10.
    ASSERT_TRUE(before && after);
    EXPECT_EQ((*after - *before).count(), 10);
    // A reading in another zone is compared as its wall clock showed it.
    EXPECT_EQ((*ParseDateTime("2024-03-06T00:00:09+05:00") - *before).count(), 10);
}

TEST(ReadTimeData, GivesTheDatetimeTextExactlyAsReceived) {
    std::string why;
    const auto data = ReadTimeData(
        R"({"abbreviation":"CET","datetime":"2024-03-05T23:59:59.123456+01:00","unixtime":1})",
        why);
    ASSERT_TRUE(data) << why;
    // Fraction and offset survive in the text although parsing ignores them, because this text is
    // what gets stored.
    EXPECT_EQ(data->datetime, "2024-03-05T23:59:59.123456+01:00");
}

TEST(ReadTimeData, NamesWhatIsWrongWithABrokenReply) {
    struct Case {
        std::string body;
        const char* why;
    };
    // The 100,000 nines are not a date either, yet the reason given is the length, so the length
    // is checked before the form. The deeply nested arrays must end in an ordinary refusal too.
    const Case cases[] = {
        {"", "not a JSON object"},
        {"<html>Bad gateway</html>", "not a JSON object"},
        {R"({"datetime":"2024-03-05T23:59:59")", "not a JSON object"},
        {R"(["2024-03-05T23:59:59"])", "not a JSON object"},
        {std::string(100000, '['), "not a JSON object"},
        {"{}", "no datetime"},
        {R"({"utc_datetime":"2024-03-05T23:59:59"})", "no datetime"},
        {R"({"datetime":20240305})", "no datetime"},
        {R"({"datetime":null})", "no datetime"},
        {R"({"datetime":"T23:59:59+01:00"})", "does not start with a date"},
        {R"({"datetime":"2024-03-05"})", "does not start with a date"},
        {std::string(R"({"datetime":")") + std::string(100000, '9') + "\"}",
         "is longer than 64 characters"},
        // A date and a time, but a reply's worth of text after them: none of it is stored.
        {std::string(R"({"datetime":"2024-03-05T23:59:59)") + std::string(1 << 20, ' ') + "\"}",
         "is longer than 64 characters"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(ReadTimeData(c.body, why)) << c.body.substr(0, 60);
        // Looks for the reason within the message, so wording around it may change without failing
        // the test.
        EXPECT_NE(why.find(c.why), std::string::npos) << c.body.substr(0, 60) << ": " << why;
    }
}

TEST(FormatDateTime, ShowsTheTimeLineInEachLanguagesForm) {
    std::string error;
    const auto content = LoadContentData(DefaultContentFolder(), error);
    ASSERT_TRUE(content) << error;
    const auto patterns = content->Texts("offline.sinceFormat");
    // Guards the indexing below: pattern 0 is the month-first form with AM and PM, pattern 1 the
    // day-first form with 24 hours.
    ASSERT_EQ(patterns.size(), 2u);
    const WorldDateTime late = At(2024, 3, 5, 23, 59, 9);
    EXPECT_EQ(FormatDateTime(late, patterns[0]), "3/5/2024 11:59:09 PM");
    EXPECT_EQ(FormatDateTime(late, patterns[1]), "05.03.2024 23:59:09");
    // Five past midnight is hour 0, which a 12-hour clock shows as 12 AM; minutes and seconds keep
    // their leading zeros.
    EXPECT_EQ(FormatDateTime(At(2024, 12, 24, 0, 5, 0), patterns[0]), "12/24/2024 12:05:00 AM");
    EXPECT_EQ(FormatDateTime(late, std::string(500, 'x')), "") << "too long to show";
}

}  // namespace
