if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/packaging-windows.cmake)
    return()
endif()

# The Debian package: cpack -G DEB in the build folder. Library
# dependencies are read off the binary; the icon engine and the fonts the
# windows ask for are not linked, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VELLIX_EXECUTABLE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Profile Vellix developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mark-up snippets for online member profiles")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Profile Vellix makes the short pieces of mark-up that dress up an online"
    "member profile: formatting codes from two pick lists, web, instant-message"
    "and e-mail links, bars and ready-made symbols, each ready to copy.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VELLIX_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Dovrik <${VELLIX_CONTACT_ADDRESS}>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# qt6-wayland lets a Wayland session run the program natively; without it
# the program runs through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-liberation2, fonts-dejavu-extra")
include(CPack)
