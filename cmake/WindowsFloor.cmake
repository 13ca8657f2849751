# Windows 7 SP1 is the oldest Windows the programs run on. Every Windows target
# compiles against headers held at Windows 7 (WINVER and _WIN32_WINNT 0x0601), so
# a direct call of a newer function fails to compile; newer functions are looked
# up at run time (app/win32/NewerApi.h). Included from the top-level CMakeLists.txt.
set(TACHO_WINDOWS_FLOOR 0x0601)
add_compile_definitions(WINVER=${TACHO_WINDOWS_FLOOR} _WIN32_WINNT=${TACHO_WINDOWS_FLOOR})

# The floor holds: a function of Windows 10 must not be declared.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_DEFINITIONS -DWINVER=${TACHO_WINDOWS_FLOOR} -D_WIN32_WINNT=${TACHO_WINDOWS_FLOOR})
set(CMAKE_REQUIRED_INCLUDES ${CMAKE_CURRENT_LIST_DIR}/../common)
check_cxx_source_compiles([[
#include "WindowsHeaders.h"
int main() { return GetDpiForWindow(nullptr) != 0; }
]] TACHO_WINDOWS_HEADERS_OFFER_WINDOWS_10)
unset(CMAKE_REQUIRED_DEFINITIONS)
unset(CMAKE_REQUIRED_INCLUDES)
if(TACHO_WINDOWS_HEADERS_OFFER_WINDOWS_10)
  message(FATAL_ERROR "the Windows headers declare GetDpiForWindow with WINVER=${TACHO_WINDOWS_FLOOR}: "
                      "the Windows 7 floor does not hold")
endif()
