# The registry of the tools, made from the one list of them (REFEREE_TOOLS): the library
# tool_registry, whose Tools() lists each tool's description k<Name>Tool (shell/form/Tool.h) from
# its form library <name>_form; and, written from it by list_tools, tools.json in the build
# folder, each tool with its window's title and size and the arguments of a typical press, for
# the scripts (tools/run, the benchmarks); and, at configure time, tool-names.txt there, the names
# alone, a line each, for tools/run to check a name before it builds that one tool. With Qt, the
# library window_registry too (shell/ui/WindowRegistry.h): each tool's window by the class that
# its window library <name>_window names (referee_add_window's CLASS).
set(declarations "")
set(pointers "")
set(libraries "")
foreach(tool IN LISTS REFEREE_TOOLS)
    string(SUBSTRING ${tool} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${tool} 1 -1 rest)
    string(APPEND declarations "extern const Tool k${first}${rest}Tool;\n")
    string(APPEND pointers "&k${first}${rest}Tool, ")
    list(APPEND libraries ${tool}_form)
endforeach()
list(JOIN REFEREE_TOOLS "\n" names)
file(WRITE ${PROJECT_BINARY_DIR}/tool-names.txt "${names}\n")
set(REFEREE_TOOL_DECLARATIONS ${declarations})
string(REGEX REPLACE ", $" "" REFEREE_TOOL_POINTERS "${pointers}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/ToolRegistry.cpp.in
               ${PROJECT_BINARY_DIR}/generated/ToolRegistry.cpp @ONLY)

# The About box's text (kAboutText, shell/core/MessageTexts.h): its opening line, then each
# tool's paragraph, <tool>/about.txt, wrapped lines joined by spaces; a tool without that file
# has no paragraph. Compiled into shell_core, so every program that shows the box has it.
set(about "Referee tools for battles of giant robots.")
foreach(tool IN LISTS REFEREE_TOOLS)
    set(paragraph_file ${PROJECT_SOURCE_DIR}/${tool}/about.txt)
    if(EXISTS ${paragraph_file})
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
            ${paragraph_file})
        file(READ ${paragraph_file} paragraph)
        string(STRIP "${paragraph}" paragraph)
        string(REGEX REPLACE "[ \t]*\n[ \t]*" " " paragraph "${paragraph}")
        string(APPEND about "\n\n${paragraph}")
    endif()
endforeach()
string(REPLACE "\\" "\\\\" about "${about}")
string(REPLACE "\"" "\\\"" about "${about}")
string(REPLACE "\n" "\\n" about "${about}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/AboutText.cpp
    CONTENT "// Made by cmake/ToolRegistry.cmake from each tool's about.txt; do not edit.\n#include \"shell/core/MessageTexts.h\"\n\nconst char kAboutText[] = \"@about@\";\n"
    @ONLY)
target_sources(shell_core PRIVATE ${PROJECT_BINARY_DIR}/generated/AboutText.cpp)

referee_add_core(tool_registry ${PROJECT_BINARY_DIR}/generated/ToolRegistry.cpp
    ${PROJECT_SOURCE_DIR}/shell/form/ToolRegistry.h)
target_link_libraries(tool_registry PUBLIC shell_form ${libraries})

if(REFEREE_WITH_QT)
    set(includes "")
    set(cases "")
    set(windows "")
    foreach(tool IN LISTS REFEREE_TOOLS)
        get_target_property(class ${tool}_window REFEREE_WINDOW_CLASS)
        get_target_property(header ${tool}_window REFEREE_WINDOW_HEADER)
        string(APPEND includes "#include \"${header}\"\n")
        string(APPEND cases "    if (name == \"${tool}\")\n"
                            "        return std::make_unique<${class}>(random);\n")
        list(APPEND windows ${tool}_window)
    endforeach()
    set(REFEREE_WINDOW_INCLUDES ${includes})
    set(REFEREE_WINDOW_CASES ${cases})
    configure_file(${CMAKE_CURRENT_LIST_DIR}/WindowRegistry.cpp.in
                   ${PROJECT_BINARY_DIR}/generated/WindowRegistry.cpp @ONLY)
    add_library(window_registry STATIC ${PROJECT_BINARY_DIR}/generated/WindowRegistry.cpp
        ${PROJECT_SOURCE_DIR}/shell/ui/WindowRegistry.h)
    target_include_directories(window_registry PUBLIC ${PROJECT_SOURCE_DIR})
    referee_qt_defaults(window_registry)
    target_link_libraries(window_registry PUBLIC tool_registry ${windows})
endif()

if(NOT EMSCRIPTEN)
    find_package(nlohmann_json 3.10 REQUIRED)
    add_executable(list_tools ${PROJECT_SOURCE_DIR}/tools/list_tools.cpp)
    referee_target_defaults(list_tools)
    target_link_libraries(list_tools PRIVATE tool_registry nlohmann_json::nlohmann_json)
    set_target_properties(list_tools PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/tools.json
        COMMAND list_tools ${PROJECT_BINARY_DIR}/tools.json
        DEPENDS list_tools
        COMMENT "Listing the tools for the scripts")
    add_custom_target(tool_list ALL DEPENDS ${PROJECT_BINARY_DIR}/tools.json)
endif()
