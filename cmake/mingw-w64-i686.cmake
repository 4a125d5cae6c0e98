# 32-bit Windows programs (mingw-w64.cmake), as the kit ships them.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QRZ_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
