# Warnings and language level shared by every target of the project.
function(referee_target_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(REFEREE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    # Checked copies of the C library's buffer functions, as Debian builds its packages; the
    # checks need the optimiser, so debug and sanitizer builds go without.
    if(NOT EMSCRIPTEN)
        target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    endif()
endfunction()

# A Qt-free calculation library: plain C++, linked by the programs, the tests and the benchmarks.
function(referee_add_core target)
    add_library(${target} STATIC ${ARGN})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    referee_target_defaults(${target})
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()
