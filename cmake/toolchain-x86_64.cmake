# Cross build for x86_64 Windows with MinGW-w64 (posix thread model); programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Wine's 64-bit loader runs the programs directly. The generic `wine` starts
# the 32-bit loader, which must hand every 64-bit program over to the 64-bit
# one; now and then that hand-over fails and the program never starts.
find_program(YOLM_WINE64 wine64 PATHS /usr/lib/wine /usr/lib64/wine /opt/wine-stable/bin NO_CACHE)
if(YOLM_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${YOLM_WINE64})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR wine)
endif()
