# doctest is one header and no library: for a cross build, the build machine's copy on an
# include path of its own, so that no other header of the build machine reaches the cross
# compiler.
if(BUILD_TESTING AND NOT DOCTEST_INCLUDE_DIR)
    find_file(HOST_DOCTEST_HEADER doctest/doctest.h PATHS /usr/include /usr/local/include
              NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
    file(COPY "${HOST_DOCTEST_HEADER}" DESTINATION "${CMAKE_BINARY_DIR}/doctest/doctest")
    set(DOCTEST_INCLUDE_DIR "${CMAKE_BINARY_DIR}/doctest" CACHE PATH "" FORCE)
endif()
