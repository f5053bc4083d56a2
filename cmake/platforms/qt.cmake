# The Qt back end: Qt 6 Widgets; form tests run on Qt's offscreen platform.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets)
find_package(JPEG REQUIRED)
if(BUILD_TESTING)
    find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
endif()
set(PLATFORM_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
