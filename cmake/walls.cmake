# The walls between the programs and the layer's inside, kept by the compiler and shown by a
# test: a probe source built with a target's includes, once for each header it may not see
# (it must fail on that header) and once for one it may (it must build). Every probe is left
# out of the build; test_include_walls builds each one.
set(WALL_PROBE_SOURCE "${PROJECT_SOURCE_DIR}/platform/tests/wall_probe.cpp")
set(WALL_PROBES "")

# A probe of `header` with the includes that `library` gives its users and its own sources.
function(add_wall_probe library header expected)
    string(MAKE_C_IDENTIFIER "wall_probe_${library}_${header}" probe)
    add_library(${probe} OBJECT EXCLUDE_FROM_ALL "${WALL_PROBE_SOURCE}")
    target_link_libraries(${probe} PRIVATE ${library})
    target_compile_definitions(${probe} PRIVATE "WALL_PROBE_HEADER=\"${header}\"")
    set(WALL_PROBES ${WALL_PROBES} "${probe}:${expected}:${header}" PARENT_SCOPE)
endfunction()

# The layer's inside: every header among the sources of platform_ui, the layer's and its back
# end's, but the public ones. Read from the target, so that no header a back end lists is missed.
get_target_property(ui_folder platform_ui SOURCE_DIR)
get_target_property(ui_sources platform_ui SOURCES)
set(layer_inside "")
foreach(source ${ui_sources})
    get_filename_component(absolute "${source}" ABSOLUTE BASE_DIR "${ui_folder}")
    file(RELATIVE_PATH header "${PROJECT_SOURCE_DIR}" "${absolute}")
    file(RELATIVE_PATH from_platform "${ui_folder}" "${absolute}")
    if(header MATCHES "\\.h$" AND NOT from_platform IN_LIST PLATFORM_PUBLIC_HEADERS)
        list(APPEND layer_inside "${header}")
    endif()
endforeach()
foreach(library guess_form puzzle_form launcher_form)
    foreach(header ${layer_inside})
        add_wall_probe(${library} ${header} hidden)
    endforeach()
    add_wall_probe(${library} platform/form.h seen)
endforeach()
# The core's own sources see nothing of the user interface.
foreach(header platform/form.h platform/backend.h)
    add_wall_probe(platform_core ${header} hidden)
endforeach()
add_wall_probe(platform_core platform/picture.h seen)

add_test(NAME test_include_walls
    COMMAND "${PROJECT_SOURCE_DIR}/platform/tests/check_walls.sh" "${CMAKE_COMMAND}"
            "${PROJECT_BINARY_DIR}" ${WALL_PROBES})

# Each program carries only what its forms use: the picture decoder and each kind of native
# window are linked into a program that uses them, and into no other. Read from the linker's
# map of each program, which names every archive member it takes and every library it needs.
# emscripten's linker writes no such map: not checked in the browser's build.
if(NOT EMSCRIPTEN)
set(program_contents "")
foreach(program guess_game puzzle_game launcher)
    target_link_options(${program} PRIVATE "LINKER:-Map=$<TARGET_FILE:${program}>.map")
    set(contents_${program} "$<TARGET_FILE:${program}>.map")
endforeach()
set(kinds label edit button group_box image menu timer)
# program, then the parts it carries; it carries none of the other kinds, nor the decoder
# unless `picture` is among them.
set(uses_guess_game picture label edit button group_box image menu)
set(uses_puzzle_game button menu timer)
set(uses_launcher label)
foreach(program guess_game puzzle_game launcher)
    foreach(part picture ${kinds})
        if(part IN_LIST uses_${program})
            list(APPEND program_contents "${contents_${program}}:carries:${part}")
        else()
            list(APPEND program_contents "${contents_${program}}:lacks:${part}")
        endif()
    endforeach()
endforeach()
add_test(NAME test_program_contents
    COMMAND "${PROJECT_SOURCE_DIR}/platform/tests/check_program_contents.sh" ${program_contents})
endif()
