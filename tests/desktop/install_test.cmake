# Installs the build into a prefix inside the build folder, as a player's cmake --install
# would; checks that a desktop finds the menu entry, the icons and the AppStream file, and
# that they validate; runs the installed game from another folder, and without its assets;
# then uninstalls with scripts/uninstall and checks that nothing is left.
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere)

function(run what expected)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE result
                    OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result STREQUAL "${expected}")
        message(FATAL_ERROR "${what}: exit ${result}, expected ${expected}\n${out}${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

run("cmake --install" 0 ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})

foreach(file bin/zumbly share/applications/${APP_ID}.desktop
        share/metainfo/${APP_ID}.metainfo.xml share/icons/hicolor/256x256/apps/${APP_ID}.png
        share/icons/hicolor/16x16/apps/${APP_ID}.png share/zumbly/content/config.json
        share/zumbly/assets/clips/clip1.mp4 share/zumbly/assets/music/track1.ogg)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

run("desktop-file-validate" 0 desktop-file-validate ${prefix}/share/applications/${APP_ID}.desktop)
file(STRINGS ${prefix}/share/applications/${APP_ID}.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=${prefix}/bin/zumbly")
    message(FATAL_ERROR "the menu entry starts ${exec}, not the installed command")
endif()
run("appstreamcli validate" 0 appstreamcli validate --no-net --pedantic
    ${prefix}/share/metainfo/${APP_ID}.metainfo.xml)

# From another folder, with a relative data folder: the game finds its own files.
run("--version" 0 ${prefix}/bin/zumbly --version)
if(NOT out MATCHES "^zumbly [0-9]+\\.[0-9]+\\.[0-9]+")
    message(FATAL_ERROR "--version printed: ${out}")
endif()
file(WRITE ${WORK}/elsewhere/play.txt "frames 31\ntap @PrivacyPolicyUI.Accept\nframes 1\nexpect-text MoneyText $25.0\nquit\n")
run("a headless run of the installed game" 0
    ${prefix}/bin/zumbly --headless --script play.txt --data-dir data)
if(NOT EXISTS ${WORK}/elsewhere/data/prefs.json)
    message(FATAL_ERROR "the installed game kept no preferences in its data folder")
endif()

# Its assets are the installed ones: without them it says so, naming them.
file(RENAME ${prefix}/share/zumbly/assets ${WORK}/assets)
run("a run without the installed assets" 66
    ${prefix}/bin/zumbly --headless --script play.txt --data-dir data)
if(NOT err MATCHES "^zumbly: the assets folder ${prefix}/share/zumbly/assets is missing")
    message(FATAL_ERROR "without its assets the game said: ${err}")
endif()
file(RENAME ${WORK}/assets ${prefix}/share/zumbly/assets)

run("scripts/uninstall" 0 ${SOURCE}/scripts/uninstall --prefix ${prefix})
if(EXISTS ${prefix})
    file(GLOB_RECURSE left LIST_DIRECTORIES true ${prefix}/*)
    message(FATAL_ERROR "left after uninstalling: ${prefix} ${left}")
endif()
