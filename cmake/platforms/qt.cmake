# The Qt back end: Qt 6 Widgets; form tests run on Qt's offscreen platform.
# What this file must define for the build: cmake/platforms/README.md.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets)
find_package(JPEG REQUIRED)
if(BUILD_TESTING)
    find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
endif()
set(PLATFORM_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
# The screen at 125, 150, 200 and 300 percent: Qt scales every window itself, so the forms' own
# scale stays at the text height of 13 pixels.
set(PLATFORM_TEST_SCALES 125 150 200 300)
set(PLATFORM_SCALE_ENVIRONMENT_125 "QT_SCALE_FACTOR=1.25;SCALE_UNDER_TEST=13 1.25")
set(PLATFORM_SCALE_ENVIRONMENT_150 "QT_SCALE_FACTOR=1.5;SCALE_UNDER_TEST=13 1.5")
set(PLATFORM_SCALE_ENVIRONMENT_200 "QT_SCALE_FACTOR=2;SCALE_UNDER_TEST=13 2")
set(PLATFORM_SCALE_ENVIRONMENT_300 "QT_SCALE_FACTOR=3;SCALE_UNDER_TEST=13 3")
