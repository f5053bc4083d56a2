# The Win32 back end: user32, gdi32 and comctl32 only; libjpeg-turbo cross-built from Debian's
# source package; tests run under Wine through cmake/wine-run.
# What this file must define for the build: cmake/platforms/README.md.
if(NOT CMAKE_CROSSCOMPILING AND NOT WIN32)
    message(FATAL_ERROR "PLATFORM_BACKEND=win32 builds only for Windows (see make windows)")
endif()
enable_language(RC)

# libjpeg-turbo, static, cross-built with the same toolchain.
include(${CMAKE_CURRENT_LIST_DIR}/../libjpeg-turbo.cmake)
get_filename_component(toolchain "${CMAKE_TOOLCHAIN_FILE}" ABSOLUTE BASE_DIR "${CMAKE_SOURCE_DIR}")
build_libjpeg_turbo(-DCMAKE_TOOLCHAIN_FILE=${toolchain})

include(${CMAKE_CURRENT_LIST_DIR}/../host-doctest.cmake)

# Programs of the build run under Wine: tests, and any build step that runs one of them.
# One Wine prefix and one Xvfb display serve a whole test run.
if(CMAKE_CROSSCOMPILING)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../wine-run;${CMAKE_BINARY_DIR}/wine-sessions")
endif()
set(PLATFORM_TEST_ENVIRONMENT "")
# The screen at 125, 150, 200 and 300 percent, 120, 144, 192 and 288 pixels per inch, and the
# system's text height that Tahoma's line at 8 points has there.
set(PLATFORM_TEST_SCALES 125 150 200 300)
set(PLATFORM_SCALE_ENVIRONMENT_125 "WINE_RUN_PIXELS_PER_INCH=120;SCALE_UNDER_TEST=16")
set(PLATFORM_SCALE_ENVIRONMENT_150 "WINE_RUN_PIXELS_PER_INCH=144;SCALE_UNDER_TEST=19")
set(PLATFORM_SCALE_ENVIRONMENT_200 "WINE_RUN_PIXELS_PER_INCH=192;SCALE_UNDER_TEST=25")
set(PLATFORM_SCALE_ENVIRONMENT_300 "WINE_RUN_PIXELS_PER_INCH=288;SCALE_UNDER_TEST=39")
