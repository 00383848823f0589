# Lays out the web site: the page's files, the fonts, the desktop build's assets, each clip
# also as WebM VP9 (where this ffmpeg has the encoder), and the service worker with the list
# of every file and a build name made from their contents, so that a new build replaces the
# whole cached set at once.
file(MAKE_DIRECTORY ${SITE}/fonts ${SITE}/assets)
file(GLOB page_files ${PAGE}/*)
foreach(file ${page_files})
    get_filename_component(name ${file} NAME)
    if(NOT name STREQUAL "service-worker.js.in")
        file(COPY_FILE ${file} ${SITE}/${name} ONLY_IF_DIFFERENT)
    endif()
endforeach()
foreach(font ${FONTS})
    if(NOT EXISTS ${font})
        message(FATAL_ERROR "missing font file: ${font} (scripts/install-deps installs it)")
    endif()
    get_filename_component(name ${font} NAME)
    file(COPY_FILE ${font} ${SITE}/fonts/${name} ONLY_IF_DIFFERENT)
endforeach()
# Only the pictures, sounds and clips: an assets folder may hold a build's own files too.
foreach(folder sprites sounds music clips)
    file(COPY ${ASSETS}/${folder} DESTINATION ${SITE}/assets FILES_MATCHING
         PATTERN "*.png" PATTERN "*.wav" PATTERN "*.ogg" PATTERN "*.mp4"
         PATTERN "CMakeFiles" EXCLUDE)
endforeach()

# The sounds the page puts in the game's file system before it starts.
file(GLOB_RECURSE sounds RELATIVE ${SITE}/assets ${SITE}/assets/sounds/* ${SITE}/assets/music/*)
list(SORT sounds)
list(TRANSFORM sounds PREPEND "\"")
list(TRANSFORM sounds APPEND "\"")
list(JOIN sounds ", " sound_list)
file(WRITE ${SITE}/assets/sounds.json "[${sound_list}]\n")

# The home screen's icon: the game's pink with its initial, at the two sizes phones ask for.
foreach(size 192 512)
    if(NOT EXISTS ${SITE}/icon-${size}.png)
        math(EXPR letter "${size} * 3 / 5")
        execute_process(
            COMMAND ${FFMPEG} -nostdin -loglevel error -y -f lavfi
                    -i "color=c=0xFE2C55:s=${size}x${size},drawtext=fontfile=${ICON_FONT}:text=Z:fontcolor=white:fontsize=${letter}:x=(w-tw)/2:y=(h-th)/2"
                    -frames:v 1 -fflags +bitexact ${SITE}/icon-${size}.png
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "ffmpeg could not make the icon")
        endif()
    endif()
endforeach()

execute_process(COMMAND ${FFMPEG} -hide_banner -encoders OUTPUT_VARIABLE encoders ERROR_QUIET)
file(GLOB clips ${SITE}/assets/clips/*.mp4)
foreach(clip ${clips})
    string(REGEX REPLACE "\\.mp4$" ".webm" webm ${clip})
    if(encoders MATCHES "libvpx-vp9" AND (NOT EXISTS ${webm} OR ${clip} IS_NEWER_THAN ${webm}))
        execute_process(
            COMMAND ${FFMPEG} -nostdin -loglevel error -y -i ${clip} -c:v libvpx-vp9 -b:v 0
                    -crf 40 -deadline good -cpu-used 4 -row-mt 1 -g 30 -an -fflags +bitexact
                    -map_metadata -1 ${webm}
            RESULT_VARIABLE failed)
        if(failed)
            file(REMOVE ${webm})
            message(FATAL_ERROR "ffmpeg could not encode ${clip} as VP9")
        endif()
    endif()
endforeach()

# The service worker's list: everything the page may load, and a build name from it all.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
set(sums "")
set(listed "")
foreach(file ${files})
    file(SHA256 ${SITE}/${file} sum)
    string(APPEND sums "${file} ${sum}\n")
    string(APPEND listed "  '${file}',\n")
endforeach()
string(SHA256 build "${sums}")
string(SUBSTRING ${build} 0 16 ZUMBLY_BUILD)
set(ZUMBLY_FILES "${listed}")
configure_file(${PAGE}/service-worker.js.in ${SITE}/service-worker.js @ONLY)
