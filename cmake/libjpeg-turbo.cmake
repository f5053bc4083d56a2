# libjpeg-turbo, static, built for the target once per build tree from the unpacked Debian
# source package, when the tree is first configured: defines JPEG::JPEG.
# Usage: build_libjpeg_turbo(<cmake options for the target...>)
set(LIBJPEG_TURBO_SOURCE_DIR "" CACHE PATH "Unpacked libjpeg-turbo source package (make fetches it)")
function(build_libjpeg_turbo)
    set(prefix "${CMAKE_BINARY_DIR}/libjpeg-turbo")
    if(NOT EXISTS "${prefix}/lib/libjpeg.a")
        if(NOT EXISTS "${LIBJPEG_TURBO_SOURCE_DIR}/CMakeLists.txt")
            message(FATAL_ERROR "LIBJPEG_TURBO_SOURCE_DIR must name the unpacked libjpeg-turbo sources")
        endif()
        message(STATUS "Building libjpeg-turbo for the target from ${LIBJPEG_TURBO_SOURCE_DIR}")
        set(build "${prefix}/build")
        execute_process(
            COMMAND ${CMAKE_COMMAND} -S "${LIBJPEG_TURBO_SOURCE_DIR}" -B "${build}" -G "${CMAKE_GENERATOR}"
                ${ARGN}
                -DCMAKE_BUILD_TYPE=Release
                # A default prefix of a Windows drive path breaks its package configuration.
                -DCMAKE_INSTALL_PREFIX=${prefix}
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
             DESTINATION "${prefix}/include")
        file(COPY "${build}/libjpeg.a" DESTINATION "${prefix}/lib")
    endif()
    set(JPEG_INCLUDE_DIR "${prefix}/include" CACHE PATH "" FORCE)
    set(JPEG_LIBRARY "${prefix}/lib/libjpeg.a" CACHE FILEPATH "" FORCE)
    find_package(JPEG REQUIRED)
endfunction()
