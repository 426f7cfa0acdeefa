# The clipboard on a Wayland desktop: a small client of the clipboard manager's protocol
# inside the platform layer, built where libwayland-client and wayland-scanner are found.
# Without them the program keeps to Qt's own clipboard.
pkg_check_modules(WAYLAND_CLIENT IMPORTED_TARGET wayland-client)
find_program(WAYLAND_SCANNER wayland-scanner)
# The protocol's description is taken from Debian's package of the Wayland protocols
# (librust-wayland-protocols-dev ships the wlroots ones as plain XML files).
file(GLOB protocol /usr/share/cargo/registry/wayland-protocols-*/wlr-protocols/unstable/wlr-data-control-unstable-v1.xml)
if(protocol)
  list(GET protocol 0 protocol)
endif()
if(WAYLAND_CLIENT_FOUND AND WAYLAND_SCANNER AND protocol)
  enable_language(C)
  set(out ${CMAKE_BINARY_DIR}/generated/wayland)
  file(MAKE_DIRECTORY ${out})
  add_custom_command(
    OUTPUT ${out}/wlr-data-control-unstable-v1-client-protocol.h ${out}/wlr-data-control-unstable-v1-protocol.c
    COMMAND ${WAYLAND_SCANNER} client-header ${protocol} ${out}/wlr-data-control-unstable-v1-client-protocol.h
    COMMAND ${WAYLAND_SCANNER} private-code ${protocol} ${out}/wlr-data-control-unstable-v1-protocol.c
    DEPENDS ${protocol}
    VERBATIM)
  # The generated C code in a library of its own, so that options meant for the layers'
  # C++ (the fuzz build's) never reach the C compiler.
  add_library(lomvirexta_wayland_protocol STATIC
    ${out}/wlr-data-control-unstable-v1-client-protocol.h
    ${out}/wlr-data-control-unstable-v1-protocol.c)
  target_include_directories(lomvirexta_wayland_protocol PUBLIC ${out})
  target_link_libraries(lomvirexta_wayland_protocol PUBLIC PkgConfig::WAYLAND_CLIENT)
  target_sources(lomvirexta_platform PRIVATE
    ${CMAKE_SOURCE_DIR}/src/platform/wayland/datacontrolclipboard.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/wayland/datacontrolclipboard.h)
  target_link_libraries(lomvirexta_platform PRIVATE lomvirexta_wayland_protocol)
  target_compile_definitions(lomvirexta_platform PRIVATE LOMVIREXTA_WAYLAND)
  message(STATUS "Wayland clipboard manager: on")
else()
  message(STATUS "Wayland clipboard manager: off (libwayland-client, wayland-scanner or the protocol file not found)")
endif()
