# The Debian package, made by CPack from the install rules: `cpack -G DEB` in the build folder
# (scripts/package.sh does it with Debian's build flags) writes korvalo_VERSION_ARCH.deb.
# Debian keeps games' programs in /usr/games, so the package is built with CMAKE_INSTALL_BINDIR
# set to "games".
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvalo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KORVALO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Reversi for one player against the computer")
# Lines of at most 80 characters, as Debian's tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "You play black against the computer on a small portrait board, enlarged to"
  "fit the desktop; the mouse places your discs. Six levels set how many moves"
  "ahead the computer looks. A dot marks every legal square, discs turn over in"
  "a short animation, and a bar shows each side's share."
  ""
  "The package also holds korvalo-engine, which answers questions about"
  "positions from the command line with the same rules and computer player.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # korvalo_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KORVALO_HOMEPAGE}")
# Depends comes from the libraries the binaries link (dpkg-shlibdeps), so SDL2, fontconfig and
# the speech service's client library (libspeechd2) are pulled in. The speech service itself is only
# suggested: without it the game says nothing and plays on.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS speech-dispatcher)
# The panel beside the screen writes in the fonts fontconfig finds: DejaVu Sans always (the
# package's own Depends, beside the libraries'), Noto Sans CJK for Japanese, Korean and Chinese.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-noto-cjk)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
