# Helpers for the Qt side: window libraries, programs and their pictures. Included by the top
# CMakeLists.txt once Qt is found, so every folder can use them whatever order they are added in.
include(GNUInstallDirs)

# Project defaults plus the stricter Qt settings shared by every Qt target.
function(referee_qt_defaults target)
    referee_target_defaults(${target})
    # Qt 6.7 and later refuse connects without a context object; older versions ignore it.
    target_compile_definitions(${target} PRIVATE QT_NO_CONTEXTLESS_CONNECT)
endfunction()

# A program's window library (`<name>_window`): the window class, linked by the program and by
# its window tests. CLASS names the class, declared in <CLASS>.h of the calling folder and built
# from a RandomSource&; the window registry (cmake/ToolRegistry.cmake) makes each tool's window
# by it.
#   referee_add_window(missiles_window CLASS frmMissiles SOURCES frmMissiles.cpp ... LIBS ...)
function(referee_add_window target)
    cmake_parse_arguments(ARG "" "CLASS" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_CLASS)
        message(FATAL_ERROR "referee_add_window(${target}): name its window class (CLASS)")
    endif()
    add_library(${target} STATIC ${ARG_SOURCES})
    cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${PROJECT_SOURCE_DIR}
               OUTPUT_VARIABLE folder)
    set_target_properties(${target} PROPERTIES REFEREE_WINDOW_CLASS ${ARG_CLASS}
                          REFEREE_WINDOW_HEADER ${folder}/${ARG_CLASS}.h)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    referee_qt_defaults(${target})
    target_link_libraries(${target} PUBLIC shell_window ${ARG_LIBS})
endfunction()

# A program: its few-line main.cpp linked with its window library, installed with its manual page
# (referee_install_program).
#   referee_add_program(missiles SOURCES main.cpp WINDOW missiles_window)
function(referee_add_program name)
    cmake_parse_arguments(ARG "" "WINDOW" "SOURCES" ${ARGN})
    qt_add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    referee_qt_defaults(${name})
    target_link_libraries(${name} PRIVATE ${ARG_WINDOW})
    referee_install_program(${name})
endfunction()

# Adds the pictures that exist under resources/ to a target's Qt resources, under `prefix`
# (":/pictures/missiles-scene.ppm"). Adding a picture later re-runs CMake, since the folder is
# watched. They are stored as they are: a picture shown at every start is an uncompressed PPM,
# which reads in a sixth of the time of a PNG, and would cost as much to inflate as a PNG if
# compressed here; PNGs do not shrink further.
function(referee_add_pictures target resource_name prefix)
    set(root ${PROJECT_SOURCE_DIR}/resources)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${root})
    set(files)
    foreach(picture IN LISTS ARGN)
        if(EXISTS ${root}/${picture})
            list(APPEND files ${root}/${picture})
        endif()
    endforeach()
    if(files)
        qt_add_resources(${target} ${resource_name} PREFIX ${prefix} BASE ${root} FILES ${files}
            OPTIONS --no-compress)
    endif()
endfunction()
