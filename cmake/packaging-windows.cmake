# The Windows installer (NSIS) and zip: cpack in the Windows build folder.
# The installer puts the program folder under Program Files, with a
# Start-menu entry and an uninstaller.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME "ProfileVellix")
set(CPACK_PACKAGE_VENDOR "The Profile Vellix developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mark-up snippets for online member profiles")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Profile Vellix")
set(CPACK_PACKAGE_FILE_NAME "profile-vellix-${PROJECT_VERSION}-windows-x64")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_EXECUTABLES ${VELLIX_EXECUTABLE} "Dovrik's Profile Vellix")
# The program lies at the top of its folder, beside its libraries, and the
# Start-menu entry points there.
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_DISPLAY_NAME "Dovrik's Profile Vellix")
set(CPACK_NSIS_PACKAGE_NAME "Dovrik's Profile Vellix")
set(CPACK_NSIS_INSTALLED_ICON_NAME ${VELLIX_EXECUTABLE}.exe)
set(CPACK_NSIS_MUI_ICON ${VELLIX_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${VELLIX_WINDOWS_ICON})
set(CPACK_NSIS_URL_INFO_ABOUT ${VELLIX_HOMEPAGE})
set(CPACK_NSIS_CONTACT ${VELLIX_CONTACT_ADDRESS})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer for a 64-bit program: it installs under the 64-bit
# Program Files and writes the 64-bit registry, and a 64-bit-only Windows
# (or Wine) can run it.
set(CPACK_NSIS_DEFINES "Target amd64-unicode\n!include FileFunc.nsh")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# The installed apps list the program's folder and its size: the size of
# the files installed there, the uninstaller's too, in KiB, as Windows
# reads EstimatedSize.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${CPACK_PACKAGE_INSTALL_DIRECTORY}")
string(CONFIGURE [[
  WriteRegStr SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@" "InstallLocation" "$INSTDIR"
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@" "EstimatedSize" $0
]] CPACK_NSIS_EXTRA_INSTALL_COMMANDS @ONLY)
set(CPACK_STRIP_FILES ON)
# The zip is the same whoever packs it: its times are the sources' time,
# written in UTC (a zip's own times are local ones), its folders 0755
# whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake
    CONTENT "set(ENV{SOURCE_DATE_EPOCH} @VELLIX_SOURCE_DATE_EPOCH@)\nset(ENV{TZ} UTC0)\n" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
# CPack's config holds the values as written here: the installer's
# commands keep their backslashes and NSIS's own ${...}.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
