# Fails when game or engine code reads the operating system's clock: the game knows time only
# from the frame's duration and from the platform's clock facility, which the window backend
# (platform/sdl/) alone sets from the system.
set(pattern "(system_clock|steady_clock|high_resolution_clock|utc_clock)::now|std::time\\(|[^a-zA-Z_.>:]time\\((nullptr|NULL|0)\\)|gettimeofday|clock_gettime|localtime|gmtime|SDL_GetTicks|SDL_GetPerformanceCounter")
file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${ROOT}
     ${ROOT}/state/* ${ROOT}/videos/* ${ROOT}/economy/* ${ROOT}/shell/* ${ROOT}/audio/*
     ${ROOT}/services/* ${ROOT}/content/* ${ROOT}/app/* ${ROOT}/platform/*)
set(found "")
foreach(source ${sources})
    if(source MATCHES "^platform/sdl/" OR NOT source MATCHES "\\.(h|cpp)$")
        continue()
    endif()
    file(STRINGS ${ROOT}/${source} lines REGEX "${pattern}")
    foreach(line ${lines})
        string(STRIP "${line}" line)
        string(APPEND found "\n  ${source}: ${line}")
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "the system clock is read outside the window backend:${found}")
endif()
