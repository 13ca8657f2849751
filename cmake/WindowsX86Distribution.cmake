# Run with cmake -P by the 64-bit build's target windows_x86_zip: builds the ZIP
# of the 32-bit build X86_BUILD and copies it to ZIP, and its stripped program
# file to EXE, for the installer.
foreach(name X86_BUILD ZIP EXE)
  if(NOT ${name})
    message(FATAL_ERROR "${name} not given")
  endif()
endforeach()
if(NOT EXISTS "${X86_BUILD}/CMakeCache.txt")
  message(FATAL_ERROR "The 32-bit Windows build ${X86_BUILD} is not configured: "
                      "cmake --preset mingw32 (or cmake -B ${X86_BUILD} -DTACHO_WINDOWS_PROCESSOR=i686 "
                      "with the toolchain file cmake/mingw-w64.cmake)")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${X86_BUILD}" --target windows_zip COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(zip_name "${ZIP}" NAME)
file(COPY_FILE "${X86_BUILD}/dist/${zip_name}" "${ZIP}" ONLY_IF_DIFFERENT)
file(COPY_FILE "${X86_BUILD}/dist/files/Tachocalib.exe" "${EXE}" ONLY_IF_DIFFERENT)
