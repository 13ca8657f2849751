# The one way a target takes its platform's files: for each stem, Stem_win32.cpp
# on Windows and Stem_posix.cpp elsewhere, from the target's own folder.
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
