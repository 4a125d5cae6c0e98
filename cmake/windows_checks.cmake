# The Windows build's checks under Wine: one prefix for the whole test run,
# made by the first test (a fixture the others require), in the folder the
# test preset names (WINEPREFIX).
add_test(NAME windows.wine_prefix COMMAND sh -c "rm -rf \"$WINEPREFIX\" && wineboot -i >/dev/null 2>&1 && wineserver -w")
set_tests_properties(windows.wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)

# The console programs upqrz and pkqrz (tools/setup2 waits for setup's
# platform layer), their unit tests, and their checks against the Linux
# build (tests/windows).
list(APPEND qrz_folders upqrz tools tests)
list(APPEND qrz_windows_test_folders upqrz tools)
set(QRZ_LINUX_BUILD ${CMAKE_SOURCE_DIR}/build/default CACHE PATH
    "The Linux build (with its demo kit) that the Windows programs are compared with")
