# Run by cmake --install: writes the menu entry with the command's installed path, quoted as a
# desktop entry's Exec wants when it holds a space or a reserved character, and installs it.
set(exec "${CMAKE_INSTALL_PREFIX}/${ZUMBLY_BINDIR}/zumbly")
if(exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
    set(exec "\"${exec}\"")
endif()
set(ZUMBLY_EXEC "${exec}")
configure_file(${ZUMBLY_DESKTOP_ENTRY} ${ZUMBLY_DESKTOP_STAGE} @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${ZUMBLY_DATADIR}/applications" TYPE FILE
     FILES ${ZUMBLY_DESKTOP_STAGE})
