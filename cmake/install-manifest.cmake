# Run last by cmake --install: the list of what this install put down,
# written into the install itself (share/doc/profile-vellix/install_manifest.txt,
# which names itself too), so that removing the files it names undoes the
# install whatever has been built or installed elsewhere since. CMake's own
# build/install_manifest.txt is written again by every install from the
# build, staged ones included. A second install into the same prefix adds
# to the list. Installs into a stage (DESTDIR, as debhelper's) and CPack's
# (into its folder in the build) write none: those files are a package's.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
endif()
cmake_path(IS_PREFIX vellix_packages_dir "${CMAKE_INSTALL_PREFIX}" NORMALIZE packaged)
if(packaged)
    return()
endif()
set(vellix_manifest "${CMAKE_INSTALL_PREFIX}/${vellix_manifest}")
set(listed ${CMAKE_INSTALL_MANIFEST_FILES})
if(EXISTS "${vellix_manifest}")
    file(STRINGS "${vellix_manifest}" before)
    list(APPEND listed ${before})
endif()
list(APPEND listed "${vellix_manifest}")
list(REMOVE_DUPLICATES listed)
list(SORT listed)
list(JOIN listed "\n" text)
message(STATUS "Listing what was installed: ${vellix_manifest}")
file(WRITE "${vellix_manifest}" "${text}\n")
