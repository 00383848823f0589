/*
 * Looks up one configuration number for the area builders and logs any complaint about it before
 * returning.
 */
#include "content/area.h"

#include "platform/base/json_numbers.h"
#include "platform/log.h"
#include "platform/platform.h"

double AreaContext::ConfigNumber(const char* key, double fallback, double low, double high) const {
    Log& log = scene.platform().log;
    const auto it = content.config.find(key);
    // An absent key skips this branch, so it gets no wrong-type warning; Get below is handed the
    // fallback for it.
    if (it != content.config.end() && !it->is_number()) {
        log.Warning(std::string("config.json: \"") + key + "\" is " + it->dump() +
                    ", not a number; using " + nlohmann::json(fallback).dump());
        return fallback;
    }
    JsonNumbers numbers("config.json");
    const double value = numbers.Get(content.config, key, fallback, low, high);
    numbers.Report(log);
    return value;
}
