# The Debian package: CPack's DEB generator packs what "cmake --install" installs, under /usr, from
# this build folder, so the package needs no build of its own. dpkg-shlibdeps reads the programs'
# libraries and names the run-time packages they come from (never a -dev package).
#   cpack --config build/CPackConfig.cmake      (scripts/package.sh does this)
set(QUORVANE_PACKAGE_MAINTAINER "Quorvane developers <packages@quorvane.example.org>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR "Quorvane developers")
set(CPACK_PACKAGE_CONTACT "${QUORVANE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "post one message to many Usenet newsgroups")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvane posts one article to many newsgroups through a news server (NNTP,\n"
    "in clear, with TLS or with STARTTLS). Choose a server, download its list of\n"
    "newsgroups, narrow the list with filters, write the message and start a\n"
    "posting run: the article goes to each group in turn, and every verdict of\n"
    "the server is written to a plain-text report.\n"
    "\n"
    "The package holds the window program with its manual, and a command line\n"
    "(quorvane post, resume, download, servers...) for scripts and timers.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # quorvane_VERSION_amd64.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORVANE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION news)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quorvane.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own translations of its standard buttons (Yes, No, Cancel) for the German window.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The package's own files that a plain install does not need: the copyright file and the changelog
# in /usr/share/doc/quorvane, and the manual pages compressed as Debian wants them.
set(CPACK_QUORVANE_DEBIAN_DIR ${CMAKE_SOURCE_DIR}/packaging/debian)
set(CPACK_PRE_BUILD_SCRIPTS ${CPACK_QUORVANE_DEBIAN_DIR}/stage.cmake)

include(CPack)

# What the build makes that the package holds: scripts/package.sh builds this target alone (not the
# tests). A target whose output an install() rule installs belongs here.
add_custom_target(quorvane_package_contents)
add_dependencies(quorvane_package_contents quorvane quorvane_window quorvane_manual quorvane_icons)
