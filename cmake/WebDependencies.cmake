# What the cores need when Emscripten compiles them for the web edition. Included by the root
# CMakeLists.txt in place of the desktop's find_package calls.

# The cores throw OverflowError and FloatError; WebAssembly's own exceptions carry them.
add_compile_options(-fwasm-exceptions)

# fast_float, {fmt}, nlohmann-json and RapidJSON are header-only, installed by Debian under
# /usr/include. Emscripten's compiler must not search /usr/include whole (glibc's headers would
# shadow its own C library), so each library's folder is linked into a folder of its own, searched
# instead.
set(referee_web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${referee_web_include})
foreach(library IN ITEMS fmt fast_float nlohmann rapidjson)
    if(NOT EXISTS /usr/include/${library})
        message(FATAL_ERROR "/usr/include/${library} is missing: install libfmt-dev, "
                            "libfast-float-dev, nlohmann-json3-dev and rapidjson-dev (tools/setup does)")
    endif()
    file(CREATE_LINK /usr/include/${library} ${referee_web_include}/${library} SYMBOLIC)
endforeach()

add_library(FastFloat::fast_float INTERFACE IMPORTED)
target_include_directories(FastFloat::fast_float SYSTEM INTERFACE ${referee_web_include})
add_library(fmt::fmt-header-only INTERFACE IMPORTED)
target_include_directories(fmt::fmt-header-only SYSTEM INTERFACE ${referee_web_include})
# A fixed thousands separator: {fmt} then never asks std::locale for one, which would link every
# locale facet into the module (about 90 KB). The numbers are never formatted by locale.
target_compile_definitions(fmt::fmt-header-only INTERFACE FMT_HEADER_ONLY=1
    FMT_STATIC_THOUSANDS_SEPARATOR=',')
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${referee_web_include})
add_library(RapidJSON::RapidJSON INTERFACE IMPORTED)
target_include_directories(RapidJSON::RapidJSON SYSTEM INTERFACE ${referee_web_include})
