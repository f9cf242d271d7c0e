# What `cmake --install` puts on a Linux desktop besides the programs and their manual pages
# (whose rules come with referee_install_program): a launcher and an AppStream entry per window
# program, the icon the three share, in the hicolor theme, and the package's copyright and
# changelog. Also the Debian package of all of it:
#   cmake --install <build> --prefix <dir>     (or DESTDIR=<dir> cmake --install <build>)
#   cd <build> && cpack                         (gives referee-tools_<version>_<arch>.deb)
# Included by the root CMakeLists.txt after the programs' folders.
if(NOT REFEREE_WITH_QT)
    return()
endif()

include(GNUInstallDirs)

# The reverse-DNS prefix of every launcher and AppStream id, and the name of the shared icon.
set(REFEREE_APP_ID io.github.refereetools)
set(referee_desktop_dir ${PROJECT_SOURCE_DIR}/resources/desktop)
set(referee_icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# A launcher starts its program by the full path where it is installed: /usr/games is not on every
# session's PATH (root's, for one). The prefix is known only at install time (--prefix, or /usr
# when CPack packs), so that is when the launchers are written, each install's in a folder of its
# own: two installs at once (the install check and CPack's, side by side in the tests) wrote one
# file, and one of them installed a launcher with the other's lines in it, or none.
foreach(program IN LISTS REFEREE_TOOLS)
    install(CODE "
        string(MD5 referee_install \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
        set(launcher \"${PROJECT_BINARY_DIR}/desktop/\${referee_install}/${REFEREE_APP_ID}.${program}.desktop\")
        set(REFEREE_GAMES_PATH \"\${CMAKE_INSTALL_PREFIX}/${REFEREE_INSTALL_GAMESDIR}\")
        configure_file(\"${referee_desktop_dir}/${REFEREE_APP_ID}.${program}.desktop.in\"
                       \"\${launcher}\" @ONLY)
        file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
             TYPE FILE FILES \"\${launcher}\")")
    install(FILES ${referee_desktop_dir}/${REFEREE_APP_ID}.${program}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endforeach()

foreach(size IN ITEMS 16 32 48 64 128)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icon-${size}.png
            DESTINATION ${referee_icon_dir}/${size}x${size}/apps RENAME ${REFEREE_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icon.svg
        DESTINATION ${referee_icon_dir}/scalable/apps RENAME ${REFEREE_APP_ID}.svg)

# Debian's copyright file (machine-readable) and the changelog of a native package, compressed
# as the manual pages are.
set(referee_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/referee-tools)
set(referee_changelog_gz ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${referee_changelog_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
    COMMAND sh -c "\"$1\" -9nc < \"$2\" > \"$3\"" gzip ${REFEREE_GZIP} ${REFEREE_CHANGELOG}
            ${referee_changelog_gz}
    DEPENDS ${REFEREE_CHANGELOG}
    VERBATIM)
add_custom_target(referee_changelog ALL DEPENDS ${referee_changelog_gz})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${referee_changelog_gz}
        DESTINATION ${referee_doc_dir})

# The Debian package. dpkg-shlibdeps derives the library dependencies from the programs; what
# they load without linking it is added by hand: the fonts the windows are laid out for. The
# dialog and title faces are Liberation Sans; the results and Rodazod's frame captions take
# whatever fontconfig calls sans-serif, which with Liberation alone is Liberation Mono, so DejaVu
# Sans comes along to take that part, as on the machines the windows are tested on.
set(REFEREE_PACKAGE_MAINTAINER "The referee tools developers <referee-tools@example.org>"
    CACHE STRING "Maintainer field of the Debian package: name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME referee-tools)
set(CPACK_PACKAGE_VENDOR "The referee tools developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The description names each tool of the registry with its summary line, read from the build's
# tools.json when CPack runs (cmake/PackageDescription.cmake.in). Lines of at most 80 characters,
# as Debian's tools show them: a tool's summary is kept short enough for that.
configure_file(${CMAKE_CURRENT_LIST_DIR}/PackageDescription.cmake.in
               ${PROJECT_BINARY_DIR}/PackageDescription.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/PackageDescription.cmake)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${REFEREE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core")
include(CPack)
