# The Windows program: a GUI executable with the icon and version
# information, and everything it needs beside it in one folder: the Qt
# libraries and plug-ins and the MinGW runtime.
set_target_properties(${VELLIX_EXECUTABLE} PROPERTIES WIN32_EXECUTABLE ON)
# Its PE header asks Windows for address-space layout randomisation, with
# 64-bit entropy, and for data execution prevention (MinGW's linker does so
# by itself from binutils 2.36 on, as Debian 12's; said here for any other),
# and carries no link time, so that the same sources link to the same
# program.
target_link_options(${VELLIX_EXECUTABLE} PRIVATE
    -Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va -Wl,--no-insert-timestamp)

# The version resource's four numbers: a version of two (1.1) is 1.1.0.0.
set(VELLIX_VERSION_PATCH 0)
if(PROJECT_VERSION_PATCH)
    set(VELLIX_VERSION_PATCH ${PROJECT_VERSION_PATCH})
endif()
configure_file(profile-vellix.rc.in ${CMAKE_CURRENT_BINARY_DIR}/profile-vellix.rc @ONLY)
target_sources(${VELLIX_EXECUTABLE} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/profile-vellix.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/profile-vellix.rc PROPERTIES
    OBJECT_DEPENDS ${VELLIX_WINDOWS_ICON})

# The runnable folder. Stripping writes a time into each PE header: the
# sources' time, as SOURCE_DATE_EPOCH asks of strip.
install(CODE "set(ENV{SOURCE_DATE_EPOCH} ${VELLIX_SOURCE_DATE_EPOCH})")
install(TARGETS ${VELLIX_EXECUTABLE} RUNTIME DESTINATION .)
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin ${qt_core_dll} DIRECTORY)
get_filename_component(qt_prefix ${qt_bin} DIRECTORY)
install(FILES ${qt_bin}/Qt6Core.dll ${qt_bin}/Qt6Gui.dll ${qt_bin}/Qt6Widgets.dll DESTINATION .)
install(FILES ${qt_prefix}/plugins/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${qt_prefix}/plugins/imageformats/qico.dll DESTINATION imageformats)
# The MinGW runtime the program and Qt were built against, a row each: the
# library and the file its licence goes into, which is the copyright file
# of the Debian package that holds the library (GCC's runtime, under the
# GPL 3 with the GCC Runtime Library Exception, both given there in full;
# winpthreads, in MinGW-w64's).
set(runtime
    "libgcc_s_seh-1.dll LICENSE-GCC-runtime.txt"
    "libstdc++-6.dll LICENSE-GCC-runtime.txt"
    "libwinpthread-1.dll LICENSE-MinGW-w64-runtime.txt")
set(runtime_licences)
foreach(row IN LISTS runtime)
    string(REPLACE " " ";" row "${row}")
    list(GET row 0 dll)
    list(GET row 1 licence)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        file(GLOB_RECURSE path /usr/x86_64-w64-mingw32/*/${dll} /usr/lib/gcc/x86_64-w64-mingw32/*posix/${dll})
        list(GET path 0 path)
    endif()
    file(REAL_PATH ${path} path)
    install(FILES ${path} DESTINATION .)
    execute_process(COMMAND dpkg-query -S ${path} OUTPUT_VARIABLE owner RESULT_VARIABLE result
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX REPLACE ":.*" "" owner "${owner}")
    if(NOT result EQUAL 0 OR NOT EXISTS /usr/share/doc/${owner}/copyright)
        message(FATAL_ERROR "no Debian package's copyright file found for ${path}")
    endif()
    if(NOT licence IN_LIST runtime_licences)
        list(APPEND runtime_licences ${licence})
        file(REAL_PATH /usr/share/doc/${owner}/copyright copyright)
        install(FILES ${copyright} DESTINATION . RENAME ${licence})
    endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
# Debian 13's fonts-liberation2 is a transitional package; the faces and
# their licence are in fonts-liberation there.
find_file(liberation_licence copyright REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
    PATHS /usr/share/doc/fonts-liberation2 /usr/share/doc/fonts-liberation)
file(REAL_PATH ${liberation_licence} liberation_licence)
install(FILES ${liberation_licence} DESTINATION . RENAME LICENSE-Liberation-fonts.txt)
file(REAL_PATH /usr/share/doc/fonts-dejavu-core/copyright dejavu_licence)
install(FILES ${dejavu_licence} DESTINATION . RENAME LICENSE-DejaVu-fonts.txt)
# Qt, under the LGPL 3 and the GPL 3 it adds to, both in full; the
# licences of Qt and the parts it carries, as Debian's copyright file of
# the source it was built from records them; and where that very source
# is had (tools/windows.sh records which it was beside the Windows Qt).
set(qt_source ${qt_prefix}/debian-source)
if(NOT EXISTS ${qt_source}/version OR NOT EXISTS ${qt_source}/copyright OR NOT EXISTS ${qt_source}/configure)
    message(FATAL_ERROR "${qt_prefix} does not say which Debian source its Qt was built from; ./dev windows says so")
endif()
file(STRINGS ${qt_source}/version VELLIX_QT_DEBIAN_VERSION LIMIT_COUNT 1)
file(STRINGS ${qt_source}/configure qt_options)
list(JOIN qt_options "\n  " VELLIX_QT_CONFIGURE)
set(VELLIX_QT_VERSION ${Qt6Core_VERSION})
install(FILES ${qt_source}/copyright DESTINATION . RENAME LICENSE-Qt.txt)
install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION . RENAME LICENSE-LGPL-3.txt)
install(FILES /usr/share/common-licenses/GPL-3 DESTINATION . RENAME LICENSE-GPL-3.txt)
configure_file(qt-source.txt.in ${CMAKE_CURRENT_BINARY_DIR}/SOURCE-Qt.txt @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/SOURCE-Qt.txt DESTINATION .)

# A stripped install (cmake --install --strip, and CPack, which the
# packaging asks to strip) strips the copied libraries as well as the
# program: the MinGW runtime alone carries some 20 MB of symbols.
install(CODE "set(vellix_strip \"${CMAKE_STRIP}\")")
install(CODE [[
    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB_RECURSE libraries "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.dll")
        foreach(library IN LISTS libraries)
            execute_process(COMMAND "${vellix_strip}" --strip-unneeded "${library}" RESULT_VARIABLE result)
            if(NOT result EQUAL 0)
                message(FATAL_ERROR "could not strip ${library}")
            endif()
        endforeach()
    endif()
]])
