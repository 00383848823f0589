/*
 * Finds the sibling programs and modules through the folder of the running executable, then either
 * replaces the process with execv or loads a module with dlopen. Both paths start at
 * BesideThisProgram, whose empty result means the folder is unknown and becomes an error before
 * anything is run or loaded; ClipModuleFile passes it on to its caller.
 */
#include "app/companions.h"

#include <dlfcn.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/curl/web_client_module.h"

// Their file names, as the build makes them.
static constexpr const char* kWindowProgram = "zumbly_window";
static constexpr const char* kWebModule = "zumbly_web.so";
static constexpr const char* kClipModule = "zumbly_clips.so";

std::string BesideThisProgram(const std::string& name) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // A failed link read gives an empty text and not the bare name, which dlopen would look up on
    // the library search path.
    if (error || self.empty()) return {};
    return (self.parent_path() / name).string();
}

void StartWindowProgram(char** argv, std::string& error) {
    const std::string program = BesideThisProgram(kWindowProgram);
    if (program.empty()) {
        error = std::string("cannot find the window program ") + kWindowProgram +
                " (the folder of this program is unknown)";
        return;
    }
    execv(program.c_str(), argv);
    // execv returns only on failure, so reaching this line is itself the error, and errno holds
    // the reason.
    error = "cannot start the window program " + program + ": " + strerror(errno);
}

std::string ClipModuleFile() {
    return BesideThisProgram(kClipModule);
}

std::unique_ptr<Http> LoadWebClient(std::string& error) {
    const std::string module = BesideThisProgram(kWebModule);
    if (module.empty()) {
        error = std::string("cannot find the web client module ") + kWebModule +
                " (the folder of this program is unknown)";
        return nullptr;
    }
    // Loaded once and kept: the clients it makes run its code until the process ends.
    void* loaded = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!loaded) {
        error = "cannot load the web client module: " + std::string(dlerror());
        return nullptr;
    }
    // dlsym gives an untyped address, so the compiler cannot check the function's type against
    // WebClientMaker; both sides must change together.
    auto* make = reinterpret_cast<WebClientMaker>(dlsym(loaded, kWebClientMaker));
    if (!make) {
        error = "the web client module " + module + " is broken: " + dlerror();
        return nullptr;
    }
    std::unique_ptr<Http> client(make());
    if (!client) error = "the web client module " + module + " made no client";
    return client;
}
