# The Debian package, made with CPack from the install rules: cpack -G DEB in a build folder
# (scripts/package does it from a release build in build-release/). Included by the top
# CMakeLists.txt, so that CPackConfig.cmake lands in the build folder's top.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME horalog)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Horalog developers")
set(CPACK_PACKAGE_CONTACT "${HORALOG_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal time tracker for the notification area")
# The long description as the control file shows it: lines of at most 80 characters (CPack
# indents them).
set(CPACK_PACKAGE_DESCRIPTION [[Horalog keeps a short task list in the notification area and measures one
task at a time, started and stopped with a double click, a button or the
global hot key Super + T. A measurement pauses by itself while the user is
idle or the screen saver runs, and stops when the computer suspends.
A daily record tells how much of the running time was measured work, and a
statistics window charts tasks and days over a range of dates.
Everything is kept in one XML data file, saved through a backup copy;
horalog-export prints it as JSON or CSV.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HORALOG_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/horalog/horalog")
# The libraries the executables link come from dpkg-shlibdeps; Qt's X11 platform plugin,
# which Qt loads at run time, is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The program draws its windows with a Tahoma-like face when one is there (fonts-wine's).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fonts-wine")
# The program's own translations are built in; Qt's texts (standard buttons, field menus)
# in the user's language come from Qt's translation package.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# No maintainer scripts: the icon cache and the menu's desktop database are refreshed by
# the triggers of hicolor-icon-theme and desktop-file-utils.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# Everything the install rules take, and nothing else: scripts/package builds this target in
# a build folder configured with CMAKE_SKIP_INSTALL_ALL_DEPENDENCY, so that the package
# does not wait for the tests and benchmarks.
add_custom_target(horalog_installed)
add_dependencies(horalog_installed
  horalog horalog-stats horalog-export stats_page horalog_manual horalog_compressed_docs)
