# The program folder: the program, its help file and its icon side by side, both in the
# build tree and where it is installed. The program keeps its lists in that folder too,
# so it must be writable by the user who runs it (install under the user's own prefix,
# such as ~/.local, or make the folder the user's).

set(LOMVIREXTA_INSTALL_DIR "lib/lomvirexta" CACHE STRING
    "Program folder under the install prefix: the program, readme_.txt and the icon")

# The help file beside the built program, as beside the installed one.
add_custom_command(TARGET lomvirexta POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${CMAKE_SOURCE_DIR}/resources/readme_.txt $<TARGET_FILE_DIR:lomvirexta>/readme_.txt
  VERBATIM)

install(TARGETS lomvirexta RUNTIME DESTINATION ${LOMVIREXTA_INSTALL_DIR})
install(FILES resources/readme_.txt resources/lomvirexta.png DESTINATION ${LOMVIREXTA_INSTALL_DIR})
install(FILES resources/lomvirexta.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# The desktop menu entry names the program by its installed path, and a link in bin/
# starts it from a shell; both are made at install time, so that a prefix given to
# `cmake --install --prefix` holds.
install(CODE "
  set(program \"\${CMAKE_INSTALL_PREFIX}/${LOMVIREXTA_INSTALL_DIR}/lomvirexta\")
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(entry \"\${root}/${CMAKE_INSTALL_DATADIR}/applications/lomvirexta.desktop\")
  message(STATUS \"Installing: \${entry}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/desktop/lomvirexta.desktop.in\" \"\${entry}\" @ONLY)
  set(link \"\${root}/${CMAKE_INSTALL_BINDIR}/lomvirexta\")
  file(RELATIVE_PATH target \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\" \"\${program}\")
  file(MAKE_DIRECTORY \"\${root}/${CMAKE_INSTALL_BINDIR}\")
  file(REMOVE \"\${link}\")
  message(STATUS \"Installing: \${link} -> \${target}\")
  file(CREATE_LINK \"\${target}\" \"\${link}\" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${entry}\" \"\${link}\")
")

# Installs into a scratch prefix and checks the layout above.
add_test(NAME install_layout
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
          -DPREFIX=${CMAKE_BINARY_DIR}/install-check -P ${CMAKE_SOURCE_DIR}/cmake/check-install.cmake)
