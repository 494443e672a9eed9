if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/packaging-windows.cmake)
    return()
endif()

# The Debian package: cpack -G DEB in the build folder. Library
# dependencies are read off the binary; the icon's SVG plug-ins are loaded,
# not linked, so their package is named here: the one that holds them on
# the release the package is built on (Debian 13 moved them out of
# libqt6svg6). The fonts the windows ask for are recommended.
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

# The release, from os-release: "deb12", "deb13", "ubuntu24.04".
set(VELLIX_DISTRO_TAG unknown)
if(EXISTS /etc/os-release)
    file(STRINGS /etc/os-release os_release REGEX "^(ID|VERSION_ID|VERSION_CODENAME)=")
    set(os_id "")
    set(os_version "")
    set(os_codename "")
    foreach(line IN LISTS os_release)
        if(line MATCHES "^ID=\"?([^\"]*)\"?$")
            set(os_id ${CMAKE_MATCH_1})
        elseif(line MATCHES "^VERSION_ID=\"?([^\"]*)\"?$")
            set(os_version ${CMAKE_MATCH_1})
        elseif(line MATCHES "^VERSION_CODENAME=\"?([^\"]*)\"?$")
            set(os_codename ${CMAKE_MATCH_1})
        endif()
    endforeach()
    if(os_id STREQUAL "debian" AND os_version)
        set(VELLIX_DISTRO_TAG deb${os_version})
    elseif(os_id AND os_version)
        set(VELLIX_DISTRO_TAG ${os_id}${os_version})
    endif()
endif()

# The package that holds the SVG image plug-in on this machine.
set(VELLIX_SVG_PLUGIN ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/imageformats/libqsvg.so)
find_program(DPKG_QUERY dpkg-query)
set(VELLIX_SVG_PLUGIN_PACKAGE "")
if(DPKG_QUERY)
    execute_process(COMMAND ${DPKG_QUERY} -S ${VELLIX_SVG_PLUGIN}
        OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE result)
    if(result EQUAL 0 AND owner MATCHES "^([^:, ]+)")
        set(VELLIX_SVG_PLUGIN_PACKAGE ${CMAKE_MATCH_1})
    endif()
endif()
if(NOT VELLIX_SVG_PLUGIN_PACKAGE)
    message(WARNING "no installed package holds ${VELLIX_SVG_PLUGIN}: "
        "the Debian package will not depend on the icon's plug-in")
endif()

# The release the package is built for is part of its version and file
# name ("1.1-1+deb12"): a package is right only for the release whose
# library names it depends on.
set(CPACK_DEBIAN_PACKAGE_RELEASE "1+${VELLIX_DISTRO_TAG}")
set(VELLIX_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Dovrik <${VELLIX_CONTACT_ADDRESS}>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SOURCE ${VELLIX_EXECUTABLE})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${VELLIX_SVG_PLUGIN_PACKAGE}")
# qt6-wayland lets a Wayland session run the program natively; without it
# the program runs through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-liberation2, fonts-dejavu-extra")

# The package's changelog, for the version it has, dated with the sources'
# time; compressed as Debian keeps it.
if(os_codename)
    set(VELLIX_DEB_DISTRIBUTION ${os_codename})
else()
    set(VELLIX_DEB_DISTRIBUTION unstable)
endif()
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${VELLIX_SOURCE_DATE_EPOCH})
string(TIMESTAMP weekday "%w" UTC)
string(TIMESTAMP month "%m" UTC)
string(TIMESTAMP day "%d" UTC)
string(TIMESTAMP year_time "%Y %H:%M:%S" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
if(NOT saved_epoch)
    unset(ENV{SOURCE_DATE_EPOCH})
endif()
# In English whatever the locale, as the changelog's format has them.
set(weekdays Sun Mon Tue Wed Thu Fri Sat)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET weekdays ${weekday} weekday)
math(EXPR month "${month} - 1")
list(GET months ${month} month)
set(VELLIX_DEB_DATE "${weekday}, ${day} ${month} ${year_time} +0000")
configure_file(app/changelog.Debian.in ${PROJECT_BINARY_DIR}/changelog.Debian @ONLY)
set(deb_changelog ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${deb_changelog}
    COMMAND ${GZIP} -9nc ${PROJECT_BINARY_DIR}/changelog.Debian > ${deb_changelog}
    DEPENDS ${PROJECT_BINARY_DIR}/changelog.Debian
    COMMENT "Compressing the package's changelog"
    VERBATIM)
# NEWS is the package's upstream changelog, as dh_installchangelogs
# installs it in the package debian/ builds.
set(upstream_changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${upstream_changelog}
    COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/NEWS > ${upstream_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/NEWS
    COMMENT "Compressing NEWS as the package's upstream changelog"
    VERBATIM)
add_custom_target(vellix_deb_changelog ALL DEPENDS ${deb_changelog} ${upstream_changelog})
# Both belong to the package only, not to an install into another prefix
# (cmake --install --prefix ~/.local): cmake/deb-prepare.cmake adds them
# to the package's staged files.
set(CPACK_VELLIX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${VELLIX_EXECUTABLE})
set(CPACK_VELLIX_CHANGELOGS ${deb_changelog} ${upstream_changelog})

# Debug symbols: a symbols package beside the program's
# (profile-vellix-dbgsym, .ddeb), the debug file under
# /usr/lib/debug/.build-id/, where gdb and debuginfod look for it. CPack
# splits it off and strips the program.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_STRIP_FILES OFF)

# Reproducible: the same sources give the same packages byte for byte,
# wherever they lie and whoever builds them. The archives' times are the
# sources' time; the packages are then made again by dpkg-deb from their
# own contents, with modes of Debian's (0755 and 0644) instead of the
# builder's umask, which CPack's archives and folders follow.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS 1)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake
    CONTENT "set(ENV{SOURCE_DATE_EPOCH} @VELLIX_SOURCE_DATE_EPOCH@)\n" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
find_program(DPKG_DEB dpkg-deb)
mark_as_advanced(DPKG_DEB)
set(CPACK_VELLIX_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_VELLIX_DPKG_DEB ${DPKG_DEB})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb-prepare.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb-normalise.cmake)
include(CPack)
