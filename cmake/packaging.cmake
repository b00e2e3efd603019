# The console tool as a Debian package (cpack -G DEB in the native tree; `make dist` runs it):
# /usr/bin/vellumo and its README, with the shared-library dependencies computed by
# dpkg-shlibdeps from the binary itself, so the package installs exactly what the tool needs.
install(TARGETS vellumo_cli RUNTIME DESTINATION bin COMPONENT console)
install(FILES "${CMAKE_SOURCE_DIR}/README.md" DESTINATION share/doc/vellumo COMPONENT console)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellumo)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Vellumo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch photo resizer for identity and print sizes")
set(CPACK_PACKAGE_DESCRIPTION
    "vellumo resizes photographs in batches to exact identity-photo and print sizes (1-inch and 2-inch photos, ID card, passport, 5-inch to 15-inch prints, or any size) with a Lanczos-3 filter, and packs and inspects the skin files of the Vellumo desktop program.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # vellumo_VERSION_amd64.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vellumo developers <vellumo@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
