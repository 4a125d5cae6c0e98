# A platform file with a Windows twin: NAME.cpp in the Linux build,
# NAME_windows.cpp in the Windows build.
function(qrz_twin variable)
  set(sources)
  foreach(name IN LISTS ARGN)
    if(WIN32)
      list(APPEND sources ${name}_windows.cpp)
    else()
      list(APPEND sources ${name}.cpp)
    endif()
  endforeach()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()
