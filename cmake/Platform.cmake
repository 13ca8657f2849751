# The one way a build picks what differs by platform.

# The window it makes, app/<front end> with its programs in bench/<front end>:
# the Qt window where Qt is built; without Qt, the plain Win32 window on Windows
# and none elsewhere.
if(TACHO_BUILD_APP)
  set(TACHO_FRONT_END qt)
elseif(WIN32)
  set(TACHO_FRONT_END win32)
else()
  set(TACHO_FRONT_END "")
endif()

# A target's platform files: for each stem, Stem_win32.cpp on Windows and
# Stem_posix.cpp elsewhere, from the target's own folder.
if(WIN32)
  set(TACHO_PLATFORM win32)
else()
  set(TACHO_PLATFORM posix)
endif()

function(tacho_platform_sources target)
  foreach(stem IN LISTS ARGN)
    target_sources(${target} PRIVATE ${stem}_${TACHO_PLATFORM}.cpp)
  endforeach()
endfunction()
