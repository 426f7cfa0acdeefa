# The secondary windows declare what they need of whoever opens them and never reach
# into the main window: an include of mainwindow/ from src/windows stops the build.
# Run at configure time and, with -DSTAMP=<file>, as a build step.
if(NOT DEFINED WINDOWS_DIR)
  set(WINDOWS_DIR ${CMAKE_CURRENT_LIST_DIR}/../src/windows)
endif()
file(GLOB window_files ${WINDOWS_DIR}/*.h ${WINDOWS_DIR}/*.cpp)
foreach(f IN LISTS window_files)
  # Also through a relative path ("../mainwindow/...").
  file(STRINGS ${f} found REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*/)?mainwindow/")
  if(found)
    message(FATAL_ERROR "${f} includes the main window (${found}). A window in src/windows "
                        "declares the interface it needs of its host in its own header instead.")
  endif()
endforeach()
if(DEFINED STAMP)
  file(TOUCH ${STAMP})
endif()
