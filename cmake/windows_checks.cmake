# The Windows build's checks under Wine: one prefix for the whole test run,
# made by the first test (a fixture the others require), in the folder the
# test preset names (WINEPREFIX).
add_test(NAME windows.wine_prefix COMMAND sh -c "rm -rf \"$WINEPREFIX\" && wineboot -i >/dev/null 2>&1 && wineserver -w")
set_tests_properties(windows.wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)

# The console programs upqrz and pkqrz, their unit tests, and their checks
# against the Linux build.
list(APPEND qrz_folders upqrz tools tests)
list(APPEND qrz_windows_test_folders upqrz tools)
set(QRZ_LINUX_BUILD ${CMAKE_SOURCE_DIR}/build/default CACHE PATH
    "The Linux build (with its demo kit) that the Windows programs are compared with")

# setup.exe and setup2.exe (tools/setup2), and their checks under Wine.
list(APPEND qrz_folders setup tools tests)
list(APPEND qrz_windows_test_folders setup kit)

# A test program under Wine as one CTest test: discovering its tests would
# start Wine once per test.
# With a wrapper, the wrapper runs Wine with the program.
function(qrz_wine_test target)
  if(ARGN)
    add_test(NAME windows.${target} COMMAND ${ARGN} ${QRZ_WINE} $<TARGET_FILE:${target}> --gtest_brief=1)
  else()
    add_test(NAME windows.${target} COMMAND ${target} --gtest_brief=1)
  endif()
  set_tests_properties(windows.${target} PROPERTIES FIXTURES_REQUIRED wine_prefix)
endfunction()
