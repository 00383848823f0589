/*
 * Turns a three-word command into one of two answer flags on the engine's game services; any other
 * words change nothing and get the usage line back.
 */
#include "app/service_command.h"

#include "platform/core/engine.h"

std::string ControlService(Engine& engine, const std::vector<std::string>& words) {
    constexpr const char* kUsage = "service: expected service sign-in|scores ok|fail";
    if (words.size() != 3 || (words[2] != "ok" && words[2] != "fail")) return kUsage;
    const bool ok = words[2] == "ok";
    if (words[1] == "sign-in")
        engine.gameServices.signInSucceeds = ok;
    else if (words[1] == "scores")
        engine.gameServices.reportsSucceed = ok;
    else
        return kUsage;
    return {};
}
