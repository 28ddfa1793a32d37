# A Debian package of the installed game: `cpack -G DEB` in the build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zvonkopad)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zvonkopad team")
set(CPACK_PACKAGE_CONTACT "Zvonkopad team <team@zvonkopad.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "slot-machine game with three reels of cars")
set(CPACK_PACKAGE_DESCRIPTION
    "Zvonkopad is a small single-player slot machine with a Russian interface.\n"
    "Build a stake with the dollar buttons, spin three reels of car photographs\n"
    "and play for a place in the table of the five best results. The money is\n"
    "play money, and nothing is kept between runs.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# A debug build would otherwise ship its symbols.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not tell: the X11 platform plugin Qt loads at run time,
# libcanberra, which the beep opens only when it first plays a sound, and the
# fonts that stand in for the ones the windows are laid out for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libcanberra0, fonts-roboto-unhinted, fonts-dejavu-extra, fonts-liberation2")
# The beep outside X11 plays the theme's bell; without it the game is silent.
# On a Wayland desktop the game runs through XWayland; only a session without
# it needs Qt's Wayland plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "sound-theme-freedesktop, qt6-wayland")

# The same sources give the same package, byte for byte: cpack stamps every
# archive member and header with SOURCE_DATE_EPOCH, which PackageDate.cmake
# sets each time cpack runs, when the caller has not.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageDate.cmake)
set(CPACK_ZVONKOPAD_SOURCE_DIR ${PROJECT_SOURCE_DIR})
# And the modes in it do not follow the packager's umask: not the folders'
# in the package nor the archive members'.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageModes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageHeaders.cmake)

include(CPack)
