# Cross-compiling the kit for Windows with Debian's mingw-w64 (the posix
# thread model, so that std::thread builds), statically linked so a
# program runs on a Windows machine without the compiler's libraries; the
# tests run under Wine. The toolchain file of each processor names
# QRZ_MINGW_TRIPLE and CMAKE_SYSTEM_PROCESSOR, then includes this one.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${QRZ_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QRZ_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QRZ_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QRZ_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(QRZ_WINE NAMES wine wine64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QRZ_WINE})
