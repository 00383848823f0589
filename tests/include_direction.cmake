# Fails when a file includes across a line of the layer map: the engine core (platform/ less
# its backends) sees no game, content, app or backend; the game state (state/) is the floor of
# the game: it sees none of the features (videos/, economy/, shell/, audio/, services/) and
# reaches them through interfaces of its own; the features see no content, app or backend;
# content sees no app or backend; a backend sees only the engine core and its own folder.
# The app sees content and, of the game, only the state's records and files: no feature folder
# and no component, so the scene is known to content alone. Only the app picks backends.
# The libraries of a device are a backend's own: SDL and FFmpeg the window's, curl the web
# client's, Emscripten the browser's.
cmake_minimum_required(VERSION 3.25)

set(backends headless sdl curl web)
set(forbidden_engine state game content app ${backends})
set(forbidden_state game content app ${backends})
set(forbidden_game content app ${backends})
set(forbidden_content app ${backends})
set(forbidden_app game)
foreach(backend ${backends})
    set(others ${backends})
    list(REMOVE_ITEM others ${backend})
    set(forbidden_${backend} state game content app ${others})
endforeach()

# The layer a path of the tree belongs to, or "" for one outside the map.
function(layer_of path out)
    if(path MATCHES "^platform/(headless|sdl|curl|web)/")
        set(layer ${CMAKE_MATCH_1})
    elseif(path MATCHES "^platform/")
        set(layer engine)
    elseif(path MATCHES "^state/")
        set(layer state)
    elseif(path MATCHES "^(videos|economy|shell|audio|services)/")
        set(layer game)
    elseif(path MATCHES "^(content|app)/")
        set(layer ${CMAKE_MATCH_1})
    else()
        set(layer "")
    endif()
    set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# The backend a library's header belongs to, or "" for any other.
function(device_library_of header out)
    if(header MATCHES "^(SDL|libav|libsw)")
        set(owner sdl)
    elseif(header MATCHES "^curl/")
        set(owner curl)
    elseif(header MATCHES "^emscripten")
        set(owner web)
    else()
        set(owner "")
    endif()
    set(${out} "${owner}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${ROOT}
     ${ROOT}/state/* ${ROOT}/videos/* ${ROOT}/economy/* ${ROOT}/shell/* ${ROOT}/audio/*
     ${ROOT}/services/* ${ROOT}/content/* ${ROOT}/app/* ${ROOT}/platform/*)
set(found "")
foreach(source ${sources})
    if(NOT source MATCHES "\\.(h|cpp)$")
        continue()
    endif()
    layer_of(${source} from)
    file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header "${line}")
        if(line MATCHES "include[ \t]*\"")
            layer_of(${header} to)
            if(to AND to IN_LIST forbidden_${from})
                string(APPEND found "\n  ${source} (${from}) includes ${header} (${to})")
            elseif(from STREQUAL "app" AND to STREQUAL "state" AND EXISTS ${ROOT}/${header})
                file(STRINGS ${ROOT}/${header} components
                     REGEX "^[ \t]*class[^;]*[:,][ \t]*public[ \t]+Component([ \t{,]|$)")
                if(components)
                    string(APPEND found "\n  ${source} (app) includes ${header}, a game component")
                endif()
            endif()
        else()
            device_library_of(${header} owner)
            if(owner AND NOT owner STREQUAL from)
                string(APPEND found "\n  ${source} (${from}) includes <${header}> (${owner}'s)")
            endif()
        endif()
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "includes across the layer map:${found}")
endif()
