// Numbers from the JSON of a file from outside the program (the leaderboard, the reminders, the
// configuration), converted only once they are known to fit. A value such as 1e300 in a member
// read as a whole number would be undefined in the conversion, and one beyond what the member
// means (an importance of 9, an autosave period of a thousand years) would be absurd in the
// game: each gives the default, and one warning names the file, the member and the value.
#pragma once

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class Log;

class JsonNumbers {
public:
    explicit JsonNumbers(std::string file) : file_(std::move(file)) {}

    // The member as a T when it is a number within [low, high] (a whole one for a whole T); the
    // fallback when it is absent, and also, noted for Report, when it is a number beyond them.
    // A member of another type is left to the library's own conversion, which refuses it by
    // throwing as it always did.
    template <typename T>
    T Get(const nlohmann::json& object, const char* key, T fallback,
          T low = std::numeric_limits<T>::lowest(), T high = std::numeric_limits<T>::max()) {
        const auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_number()) return it->template get<T>();
        if (const auto value = InRange(*it, low, high)) return *value;
        Note(key, *it, fallback);
        return fallback;
    }

    // One warning for each member that held a value out of its range, with the first such value.
    void Report(Log& log) const;

private:
    template <typename T>
    static std::optional<T> InRange(const nlohmann::json& number, T low, T high) {
        if constexpr (std::is_integral_v<T>) {
            if (number.is_number_unsigned()) {
                const auto value = number.get<uint64_t>();
                if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                    return std::nullopt;
                return Within(static_cast<int64_t>(value), low, high);
            }
            if (number.is_number_integer()) return Within(number.get<int64_t>(), low, high);
            const double value = number.get<double>();
            // A whole float within 64 bits converts exactly; 2^63 itself does not fit.
            if (value != std::floor(value) || !(value >= -0x1p63 && value < 0x1p63))
                return std::nullopt;
            return Within(static_cast<int64_t>(value), low, high);
        } else {
            const double value = number.get<double>();
            if (!(value >= static_cast<double>(low) && value <= static_cast<double>(high)))
                return std::nullopt;
            return static_cast<T>(value);
        }
    }

    template <typename T>
    static std::optional<T> Within(int64_t value, T low, T high) {
        if (value < static_cast<int64_t>(low) || value > static_cast<int64_t>(high))
            return std::nullopt;
        return static_cast<T>(value);
    }

    template <typename T>
    void Note(const char* key, const nlohmann::json& value, T fallback) {
        for (const Fault& fault : faults_)
            if (fault.key == key) return;
        faults_.push_back({key, value.dump(), nlohmann::json(fallback).dump()});
    }

    struct Fault {
        std::string key;
        std::string value;
        std::string fallback;
    };
    std::string file_;
    std::vector<Fault> faults_;  // one per member
};
