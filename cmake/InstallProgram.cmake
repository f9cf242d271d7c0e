# How a program of the project is installed: where Debian puts games, with its manual page.
#   referee_install_program(<target>)
# installs the program <target> into <prefix>/games and its manual page <target>(6), written in
# scdoc in man/<target>.6.scd, turned into roff at build time and compressed, into
# <prefix>/share/man/man6/<target>.6.gz. Any program, with or without Qt, is installed this way.
# The pages name the tools of the list (REFEREE_TOOLS) through placeholders that are filled in at
# configure time: @REFEREE_TOOL_SEE_ALSO@ (every tool's page but this one, "*nuclear*(6),
# *rodazod*(6)"), @REFEREE_TOOL_PAGES@ and @REFEREE_TOOL_NAMES@ (all of them, "*missiles*(6),
# *nuclear*(6) and *rodazod*(6)", "*missiles*, *nuclear* and *rodazod*"), and, from each tool's
# man/<tool>.referee.scd (its synopsis line, a blank line, its paragraph), referee(6)'s
# @REFEREE_TOOL_SYNOPSES@ and @REFEREE_TOOL_COMMANDS@.
# Included by the root CMakeLists.txt before the programs' folders.
include(GNUInstallDirs)

# Debian's place for games, under the prefix: /usr/games in the package.
set(REFEREE_INSTALL_GAMESDIR games)

# The manual pages carry the date of the latest release in the changelog, not the day of the
# build, so that a build gives the same pages every time.
set(REFEREE_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${REFEREE_CHANGELOG})
find_program(REFEREE_DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
execute_process(
    COMMAND ${REFEREE_DPKG_PARSECHANGELOG} -l ${REFEREE_CHANGELOG} -S Version
    OUTPUT_VARIABLE referee_changelog_version OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(
    COMMAND ${REFEREE_DPKG_PARSECHANGELOG} -l ${REFEREE_CHANGELOG} -S Timestamp
    OUTPUT_VARIABLE REFEREE_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
if(NOT referee_changelog_version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "the latest entry of packaging/changelog is version "
                        "${referee_changelog_version}, the project is ${PROJECT_VERSION}: "
                        "add an entry for this release")
endif()

find_program(REFEREE_SCDOC scdoc REQUIRED)
find_program(REFEREE_GZIP gzip REQUIRED)

# "a, b and c" of the items given.
function(referee_and_list out)
    list(POP_BACK ARGN last)
    list(JOIN ARGN ", " text)
    if(text)
        set(text "${text} and ${last}")
    else()
        set(text "${last}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Sets the placeholders of the manual page of program `page` in the caller's scope.
function(referee_tool_placeholders page)
    set(see_also "")
    set(pages "")
    set(names "")
    set(synopses "")
    set(commands "")
    foreach(tool IN LISTS REFEREE_TOOLS)
        if(NOT tool STREQUAL page)
            list(APPEND see_also "*${tool}*(6)")
        endif()
        list(APPEND pages "*${tool}*(6)")
        list(APPEND names "*${tool}*")
        if(page STREQUAL "referee")
            set(fragment ${PROJECT_SOURCE_DIR}/man/${tool}.referee.scd)
            if(NOT EXISTS ${fragment})
                message(FATAL_ERROR "the tool ${tool} has no man/${tool}.referee.scd: its "
                                    "synopsis line and paragraph in referee(6)")
            endif()
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fragment})
            file(READ ${fragment} text)
            string(REGEX MATCH "^[^\n]*" synopsis "${text}")
            string(LENGTH "${synopsis}" length)
            string(SUBSTRING "${text}" ${length} -1 paragraph)
            string(STRIP "${paragraph}" paragraph)
            string(APPEND synopses "${synopsis}\n\n")
            string(APPEND commands "${paragraph}\n\n")
        endif()
    endforeach()
    list(JOIN see_also ", " see_also)
    referee_and_list(pages ${pages})
    referee_and_list(names ${names})
    string(STRIP "${synopses}" synopses)
    string(STRIP "${commands}" commands)
    set(REFEREE_TOOL_SEE_ALSO "${see_also}" PARENT_SCOPE)
    set(REFEREE_TOOL_PAGES "${pages}" PARENT_SCOPE)
    set(REFEREE_TOOL_NAMES "${names}" PARENT_SCOPE)
    set(REFEREE_TOOL_SYNOPSES "${synopses}" PARENT_SCOPE)
    set(REFEREE_TOOL_COMMANDS "${commands}" PARENT_SCOPE)
endfunction()

function(referee_install_program name)
    install(TARGETS ${name} RUNTIME DESTINATION ${REFEREE_INSTALL_GAMESDIR})
    # The list the install checks compare the installation with.
    set_property(GLOBAL APPEND PROPERTY REFEREE_INSTALLED_PROGRAMS ${name})
    # The programs link only static libraries of their own and the system's, so an installed
    # program needs no search path of its own (qt_standard_project_setup gives $ORIGIN paths).
    set_target_properties(${name} PROPERTIES INSTALL_RPATH "")
    # Hardened as Debian builds its packages: every symbol bound at start, so that the relocation
    # table can be made read-only before the program runs.
    target_link_options(${name} PRIVATE LINKER:-z,now)
    # What Debian's own stripping takes out besides the symbols: the compilers' names and versions.
    if(CMAKE_OBJCOPY)
        install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${REFEREE_INSTALL_GAMESDIR}/${name}\"
                COMMAND_ERROR_IS_FATAL ANY)")
    endif()

    set(page ${PROJECT_BINARY_DIR}/man/${name}.6)
    referee_tool_placeholders(${name})
    set(source ${page}.scd)
    configure_file(${PROJECT_SOURCE_DIR}/man/${name}.6.scd ${source} @ONLY)
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
        COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${REFEREE_RELEASE_EPOCH}
                sh -c "\"$1\" < \"$2\" > \"$3\"" scdoc ${REFEREE_SCDOC} ${source} ${page}
        # -n: no name or time stamp in the compressed file; -f: replace the last build's.
        COMMAND ${REFEREE_GZIP} -9nf ${page}
        DEPENDS ${source} ${REFEREE_CHANGELOG}
        COMMENT "Writing the manual page ${name}(6)"
        VERBATIM)
    add_custom_target(${name}_manual ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endfunction()
