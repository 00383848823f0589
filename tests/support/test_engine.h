// A bare engine on the headless backend with an empty scene, for testing the engine itself.
#pragma once

#include <memory>

#include "platform/headless/headless_backend.h"
#include "tests/support/temp_folder.h"

class TestEngine {
public:
    TestEngine() : backend(std::make_unique<HeadlessBackend>(folder.Options())) {}
    Scene& scene() { return backend->scene(); }
    Engine& engine() { return backend->engine(); }

    TempFolder folder;
    std::unique_ptr<HeadlessBackend> backend;
};
