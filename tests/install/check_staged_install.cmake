# Installs into a stage and checks what lands there.
string(REPLACE "|" ";" EXPECTED_FILES "${EXPECTED_FILES}")
set(stage ${WORK_DIR}/stage)
file(REMOVE_RECURSE ${stage})

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${stage} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

file(GLOB_RECURSE installed RELATIVE ${stage} ${stage}/*)
list(SORT installed)
list(SORT EXPECTED_FILES)
if(NOT installed STREQUAL EXPECTED_FILES)
    message(FATAL_ERROR "the stage holds\n  ${installed}\nbut should hold exactly\n  ${EXPECTED_FILES}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/no_search_path.cmake)
check_no_search_path(${stage}/usr/bin/${EXECUTABLE} "the installed program")

set(desktop ${stage}/usr/share/applications/${APP_ID}.desktop)
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()

set(metainfo ${stage}/usr/share/metainfo/${APP_ID}.metainfo.xml)
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${metainfo}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate: ${out}")
endif()

# The entry starts the installed program and shows the installed icon.
file(STRINGS ${desktop} exec REGEX "^Exec=")
file(STRINGS ${desktop} icon REGEX "^Icon=")
if(NOT exec STREQUAL "Exec=${EXECUTABLE}" OR NOT icon STREQUAL "Icon=${APP_ID}")
    message(FATAL_ERROR "desktop entry has ${exec} and ${icon}")
endif()
file(READ ${metainfo} metadata)
foreach(needle "<id>${APP_ID}</id>" "<release version=\"${VERSION}\"" "${APP_ID}.desktop</launchable>"
        "main-window.png</image>" "<project_license>")
    string(FIND "${metadata}" "${needle}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "metainfo lacks ${needle}")
    endif()
endforeach()
message(STATUS "staged install: ${installed}")
