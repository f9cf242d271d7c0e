# What `cmake --install` puts on a Linux desktop besides the programs (whose rule comes with
# referee_add_program): a launcher and an AppStream entry per program and the icon the three
# share, in the hicolor theme. Also the Debian package of all of it:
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

foreach(program IN ITEMS Missiles Nuclear Rodazod)
    install(FILES ${referee_desktop_dir}/${REFEREE_APP_ID}.${program}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${referee_desktop_dir}/${REFEREE_APP_ID}.${program}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endforeach()

foreach(size IN ITEMS 16 32 48 64 128)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icon-${size}.png
            DESTINATION ${referee_icon_dir}/${size}x${size}/apps RENAME ${REFEREE_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icon.svg
        DESTINATION ${referee_icon_dir}/scalable/apps RENAME ${REFEREE_APP_ID}.svg)

# The programs link only static libraries of their own and the system's Qt, so an installed program
# needs no search path of its own (qt_standard_project_setup gives every program $ORIGIN paths).
set_target_properties(missiles nuclear rodazod PROPERTIES INSTALL_RPATH "")

# The Debian package. dpkg-shlibdeps derives the library dependencies from the programs; what
# they load without linking it is added by hand: the fonts the windows are laid out for. The
# dialog and title faces are Liberation Sans; the results and Rodazod's frame captions take
# whatever fontconfig calls sans-serif, which with Liberation alone is Liberation Mono, so DejaVu
# Sans comes along to take that part, as on the machines the windows are tested on.
set(REFEREE_PACKAGE_MAINTAINER "Referee Tools maintainers <referee-tools@example.org>"
    CACHE STRING "Maintainer field of the Debian package: name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME referee-tools)
set(CPACK_PACKAGE_VENDOR "Referee Tools")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of at most 80 characters, as Debian's tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Three small desktop tools for referees and players of a tabletop role-playing"
    "game about giant combat robots, each one window:"
    " - missiles counts the missiles of a volley that hit a jammed target,"
    " - nuclear works out the damage of a nuclear warhead at a range,"
    " - rodazod rolls a random variant of the Rodazod mecha."
    # CPack strips the last line's leading spaces: end on a plain line, not a list item.
    "They read and write no files and keep no settings.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${REFEREE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core")
include(CPack)
