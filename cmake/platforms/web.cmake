# The browser back end: WebAssembly built with emscripten, the forms as the page's own
# elements; libjpeg-turbo built for WebAssembly from Debian's source package. Programs of the
# build that need no page (build steps, tests of the rules) run under Node.js; form tests run
# in headless Chromium (platform/web/testing).
# What this file must define for the build: cmake/platforms/README.md.
if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "PLATFORM_BACKEND=web builds only with emscripten's toolchain (see make web)")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../libjpeg-turbo.cmake)
# The sizes its configuration would measure by running a program, which comes out wrong here.
build_libjpeg_turbo(-DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4)
include(${CMAKE_CURRENT_LIST_DIR}/../host-doctest.cmake)

# Exceptions as JavaScript ones: emscripten ignores them unless told, and Asyncify, which lets
# a handler wait for a box to be closed, does not take WebAssembly's own.
add_compile_options(-fexceptions)
set(WEB_DIR "${PROJECT_SOURCE_DIR}/platform/web")
add_link_options(-fexceptions -sASYNCIFY -sFORCE_FILESYSTEM -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH
    -sENVIRONMENT=web,node -lnodefs.js "SHELL:--pre-js ${WEB_DIR}/page/node.js"
    "SHELL:--pre-js ${WEB_DIR}/page/page.js")
set(CMAKE_CROSSCOMPILING_EMULATOR node)
# libjpeg never calls back into code that waits: Asyncify leaves its functions as they are.
set(CMAKE_CXX_LINKER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/asyncify-link ${CMAKE_NM} ${JPEG_LIBRARY} --)
# Form tests in a page of their own in headless Chromium, which the runner drives, with the
# page's fonts as the build cuts them.
set(PLATFORM_FORM_TEST_EMULATOR node --experimental-websocket ${WEB_DIR}/testing/chromium-run.mjs
    --fonts ${PROJECT_BINARY_DIR}/platform/web/fonts)

set(PLATFORM_TEST_ENVIRONMENT "")
# The page at device pixel ratios of 1.25, 1.5, 2 and 3: the browser scales the page itself,
# so the forms' own scale stays at the text height of 13 pixels.
set(PLATFORM_TEST_SCALES 125 150 200 300)
set(PLATFORM_SCALE_ENVIRONMENT_125 "WEB_DEVICE_PIXEL_RATIO=1.25;SCALE_UNDER_TEST=13 1.25")
set(PLATFORM_SCALE_ENVIRONMENT_150 "WEB_DEVICE_PIXEL_RATIO=1.5;SCALE_UNDER_TEST=13 1.5")
set(PLATFORM_SCALE_ENVIRONMENT_200 "WEB_DEVICE_PIXEL_RATIO=2;SCALE_UNDER_TEST=13 2")
set(PLATFORM_SCALE_ENVIRONMENT_300 "WEB_DEVICE_PIXEL_RATIO=3;SCALE_UNDER_TEST=13 3")
