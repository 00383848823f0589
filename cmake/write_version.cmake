# Writes the version line of --version into OUT: the project's version, and the commit when
# the sources are a git checkout (with a note when they differ from it). Run at every build;
# the file changes, and what includes it is compiled again, only when the line does.
set(line "${VERSION}")
find_program(GIT git)
if(GIT AND EXISTS ${SOURCE}/.git)
    execute_process(COMMAND ${GIT} -C ${SOURCE} rev-parse --short=12 HEAD
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed AND commit)
        execute_process(COMMAND ${GIT} -C ${SOURCE} status --porcelain --untracked-files=no
                        OUTPUT_VARIABLE changes ERROR_QUIET)
        if(changes)
            set(commit "${commit}, with local changes")
        endif()
        set(line "${line} (commit ${commit})")
    endif()
endif()
file(CONFIGURE OUTPUT ${OUT} CONTENT "#define ZUMBLY_VERSION_LINE \"${line}\"\n" @ONLY)
