# The Win32 back end: user32, gdi32 and comctl32 only; libjpeg-turbo cross-built from Debian's
# source package; tests run under Wine through cmake/wine-run.
# What this file must define for the build: cmake/platforms/README.md.
if(NOT CMAKE_CROSSCOMPILING AND NOT WIN32)
    message(FATAL_ERROR "PLATFORM_BACKEND=win32 builds only for Windows (see make windows)")
endif()
enable_language(RC)

# libjpeg-turbo, static, built once per build tree when the tree is first configured.
set(LIBJPEG_TURBO_SOURCE_DIR "" CACHE PATH "Unpacked libjpeg-turbo source package (make windows fetches it)")
set(LIBJPEG_TURBO_PREFIX "${CMAKE_BINARY_DIR}/libjpeg-turbo")
if(NOT EXISTS "${LIBJPEG_TURBO_PREFIX}/lib/libjpeg.a")
    if(NOT EXISTS "${LIBJPEG_TURBO_SOURCE_DIR}/CMakeLists.txt")
        message(FATAL_ERROR "LIBJPEG_TURBO_SOURCE_DIR must name the unpacked libjpeg-turbo sources")
    endif()
    message(STATUS "Cross-building libjpeg-turbo from ${LIBJPEG_TURBO_SOURCE_DIR}")
    set(build "${LIBJPEG_TURBO_PREFIX}/build")
    get_filename_component(toolchain "${CMAKE_TOOLCHAIN_FILE}" ABSOLUTE BASE_DIR "${CMAKE_SOURCE_DIR}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S "${LIBJPEG_TURBO_SOURCE_DIR}" -B "${build}" -G "${CMAKE_GENERATOR}"
            -DCMAKE_TOOLCHAIN_FILE=${toolchain}
            -DCMAKE_BUILD_TYPE=Release
            # Its default prefix, a Windows drive path, breaks its package configuration.
            -DCMAKE_INSTALL_PREFIX=${LIBJPEG_TURBO_PREFIX}
            -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
        RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT failed)
        execute_process(COMMAND ${CMAKE_COMMAND} --build "${build}" --target jpeg-static
            RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
    endif()
    if(failed)
        message(FATAL_ERROR "libjpeg-turbo did not build:\n${log}")
    endif()
    file(COPY "${LIBJPEG_TURBO_SOURCE_DIR}/jpeglib.h" "${LIBJPEG_TURBO_SOURCE_DIR}/jmorecfg.h"
              "${LIBJPEG_TURBO_SOURCE_DIR}/jerror.h" "${build}/jconfig.h"
         DESTINATION "${LIBJPEG_TURBO_PREFIX}/include")
    file(COPY "${build}/libjpeg.a" DESTINATION "${LIBJPEG_TURBO_PREFIX}/lib")
endif()
set(JPEG_INCLUDE_DIR "${LIBJPEG_TURBO_PREFIX}/include" CACHE PATH "" FORCE)
set(JPEG_LIBRARY "${LIBJPEG_TURBO_PREFIX}/lib/libjpeg.a" CACHE FILEPATH "" FORCE)
find_package(JPEG REQUIRED)

# doctest is one header and no library: the build machine's copy, on its own include path so
# that no other header of the build machine reaches the cross compiler.
if(BUILD_TESTING AND NOT DOCTEST_INCLUDE_DIR)
    find_file(HOST_DOCTEST_HEADER doctest/doctest.h PATHS /usr/include /usr/local/include
              NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
    file(COPY "${HOST_DOCTEST_HEADER}" DESTINATION "${CMAKE_BINARY_DIR}/doctest/doctest")
    set(DOCTEST_INCLUDE_DIR "${CMAKE_BINARY_DIR}/doctest" CACHE PATH "" FORCE)
endif()

# Programs of the build run under Wine: tests, and any build step that runs one of them.
# One Wine prefix and one Xvfb display serve a whole test run.
if(CMAKE_CROSSCOMPILING)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../wine-run;${CMAKE_BINARY_DIR}/wine-sessions")
endif()
set(PLATFORM_TEST_ENVIRONMENT "")
# The screen at 125, 150 and 200 percent, 120, 144 and 192 pixels per inch, and the system's
# text height that Tahoma's line at 8 points has there.
set(PLATFORM_TEST_SCALES 125 150 200)
set(PLATFORM_SCALE_ENVIRONMENT_125 "WINE_RUN_PIXELS_PER_INCH=120;SCALE_UNDER_TEST=16")
set(PLATFORM_SCALE_ENVIRONMENT_150 "WINE_RUN_PIXELS_PER_INCH=144;SCALE_UNDER_TEST=19")
set(PLATFORM_SCALE_ENVIRONMENT_200 "WINE_RUN_PIXELS_PER_INCH=192;SCALE_UNDER_TEST=25")
