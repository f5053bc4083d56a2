# The site test's host: two builds of the game folder side by side, a/ and b/, installed from the
# build tree. a/ also holds files whose names every list and address must encode: quotes, a
# backslash, a fragment's and an escape's sign, CMake's list separator.
# Given BUILD_DIR and FOLDER.
file(REMOVE_RECURSE "${FOLDER}")
file(WRITE "${FOLDER}/a/a\"b'c#d%;e.txt" "a file of an awkward name\n")
file(WRITE "${FOLDER}/a/back\\slash.txt" "another\n")
foreach(site a b)
    execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${FOLDER}/${site}"
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()
