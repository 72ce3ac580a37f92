# The Debian package, built with `cpack -G DEB` in a Release build folder. Its dependencies are
# found from the programs' libraries (dpkg-shlibdeps); name and version come from the project.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qalvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Qalvex developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fire-safety assessment of buildings with a two-zone fire model")
set(CPACK_PACKAGE_DESCRIPTION
    "Qalvex calculates when the hazardous factors of a fire block the rooms of a\n"
    "building. The engineer traces the building storey by storey over scanned\n"
    "floor plans, sets the fire load and the critical values, marks the room where\n"
    "the fire starts and runs a two-zone fire model. The blocking times are shown\n"
    "as charts and tables and written as an RTF report.\n"
    "The package holds the program window (qalvex) and the command-line tool\n"
    "(qalvex-cli), the file type of the projects with a preview for file managers,\n"
    "the manual pages and example projects.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The drawing import's libraries come in that way too: GDAL (libgdal32, from libgdal-dev at build
# time) and Qt PDF (libqt6pdf6, from qt6-pdf-dev); scripts/install-deps.sh installs the build side.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own Russian texts for the standard buttons and file dialogs (loaded at start).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# Opening reports and the user guide goes through xdg-open; more picture formats for export.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
