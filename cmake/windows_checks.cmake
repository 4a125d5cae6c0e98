# The Windows build's checks under Wine: one prefix for the whole test run,
# made by the first test (a fixture the others require), in the folder the
# test preset names (WINEPREFIX).
# Wine shows its windows on an X display: a virtual frame buffer (the test
# preset names it in DISPLAY), started before the prefix and stopped at the
# end. It has no window manager, so the prefix gets a virtual desktop, in
# which Wine draws and activates windows itself.
set(QRZ_WINE_DESKTOP 800x600 CACHE STRING "The size of the Wine prefix's virtual desktop")
add_test(NAME windows.x_display COMMAND sh ${CMAKE_SOURCE_DIR}/tests/wine/x_display.sh start ${CMAKE_BINARY_DIR}/x-display)
add_test(NAME windows.x_display_stop COMMAND sh ${CMAKE_SOURCE_DIR}/tests/wine/x_display.sh stop ${CMAKE_BINARY_DIR}/x-display)
set_tests_properties(windows.x_display PROPERTIES FIXTURES_SETUP x_display TIMEOUT 60)
set_tests_properties(windows.x_display_stop PROPERTIES FIXTURES_CLEANUP x_display TIMEOUT 60)
add_test(NAME windows.wine_prefix COMMAND sh -c "rm -rf \"$WINEPREFIX\" && wineboot -i >/dev/null 2>&1 \
  && wine reg add 'HKCU\\Software\\Wine\\Explorer' /v Desktop /d Default /f >/dev/null 2>&1 \
  && wine reg add 'HKCU\\Software\\Wine\\Explorer\\Desktops' /v Default /d ${QRZ_WINE_DESKTOP} /f >/dev/null 2>&1 \
  && wineserver -w")
set_tests_properties(windows.wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix FIXTURES_REQUIRED x_display TIMEOUT 300)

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
  set_tests_properties(windows.${target} PROPERTIES FIXTURES_REQUIRED "wine_prefix;x_display")
endfunction()
