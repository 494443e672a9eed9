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
# The MinGW runtime the program and Qt were built against.
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        file(GLOB_RECURSE path /usr/x86_64-w64-mingw32/*/${dll} /usr/lib/gcc/x86_64-w64-mingw32/*posix/${dll})
        list(GET path 0 path)
    endif()
    install(FILES ${path} DESTINATION .)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
# Debian 13's fonts-liberation2 is a transitional package; the faces and
# their licence are in fonts-liberation there.
find_file(liberation_licence copyright REQUIRED NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
    PATHS /usr/share/doc/fonts-liberation2 /usr/share/doc/fonts-liberation)
install(FILES ${liberation_licence} DESTINATION . RENAME LICENSE-Liberation-fonts.txt)
install(FILES /usr/share/doc/fonts-dejavu-core/copyright DESTINATION . RENAME LICENSE-DejaVu-fonts.txt)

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
