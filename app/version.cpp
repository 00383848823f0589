#include "app/version.h"

#include "zumbly_version.h"  // made by the build (cmake/write_version.cmake)

std::string VersionText() {
    return std::string("zumbly ") + ZUMBLY_VERSION_LINE + "\n";
}
