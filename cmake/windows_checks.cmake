# The Windows build's checks under Wine: one prefix for the whole test run,
# made by the first test (a fixture the others require), in the folder the
# test preset names (WINEPREFIX), with an untouched copy beside it
# (WINEPREFIX.pristine) for the checks that copy the prefix.
# Wine shows its windows on an X display: a virtual frame buffer of the
# test run's own (tests/wine/x_display.sh), started before the prefix and
# stopped at the end; every check that starts Wine runs on it through
# on_x_display.sh. It has no window manager, so the prefix gets a virtual
# desktop, in which Wine draws and activates windows itself.
set(QRZ_X_DISPLAY_STATE ${CMAKE_BINARY_DIR}/x-display)
set(QRZ_WINE_DESKTOP 800x600 CACHE STRING "The size of the Wine prefix's virtual desktop")
add_test(NAME windows.x_display COMMAND sh ${CMAKE_SOURCE_DIR}/tests/wine/x_display.sh start ${QRZ_X_DISPLAY_STATE} ${QRZ_WINE_DESKTOP})
add_test(NAME windows.x_display_stop COMMAND sh ${CMAKE_SOURCE_DIR}/tests/wine/x_display.sh stop ${QRZ_X_DISPLAY_STATE})
set_tests_properties(windows.x_display PROPERTIES FIXTURES_SETUP x_display TIMEOUT 60)
set_tests_properties(windows.x_display_stop PROPERTIES FIXTURES_CLEANUP x_display TIMEOUT 60)

# A check that starts Wine: the command on the X display, after the prefix.
function(qrz_add_wine_test name)
  add_test(NAME ${name} COMMAND sh ${CMAKE_SOURCE_DIR}/tests/wine/on_x_display.sh ${QRZ_X_DISPLAY_STATE} ${ARGN})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "wine_prefix;x_display")
endfunction()

add_test(NAME windows.wine_prefix COMMAND sh ${CMAKE_SOURCE_DIR}/tests/wine/on_x_display.sh ${QRZ_X_DISPLAY_STATE}
  sh -c "rm -rf \"$WINEPREFIX\" && wineboot -i >/dev/null 2>&1 \
  && wine reg add 'HKCU\\Software\\Wine\\Explorer' /v Desktop /d Default /f >/dev/null 2>&1 \
  && wine reg add 'HKCU\\Software\\Wine\\Explorer\\Desktops' /v Default /d ${QRZ_WINE_DESKTOP} /f >/dev/null 2>&1 \
  && wineserver -w && rm -rf \"$WINEPREFIX.pristine\" && cp -a \"$WINEPREFIX\" \"$WINEPREFIX.pristine\"")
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

# The demo kit with the Windows programs (examples/CMakeLists.txt).
list(APPEND qrz_folders examples)

# A test program under Wine as one CTest test: discovering its tests would
# start Wine once per test.
# With a wrapper, the wrapper runs Wine with the program.
function(qrz_wine_test target)
  qrz_add_wine_test(windows.${target} ${ARGN} ${QRZ_WINE} $<TARGET_FILE:${target}> --gtest_brief=1)
endfunction()
