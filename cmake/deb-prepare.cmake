# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the Debian package's staged
# files, before it splits off the debug symbols: each program loses the
# .comment section, where the compiler and the C runtime's objects name
# their versions, as Debian's own packages do. The package's changelogs
# join its documentation here, so that only the package carries them.
set(doc_dir "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_VELLIX_DOC_DIR}")
if(NOT EXISTS "${doc_dir}/copyright")
    message(FATAL_ERROR "the staged package has no ${CPACK_VELLIX_DOC_DIR}/copyright in ${doc_dir}")
endif()
file(COPY ${CPACK_VELLIX_CHANGELOGS} DESTINATION "${doc_dir}")
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
    if(IS_SYMLINK "${file}")
        continue()
    endif()
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        execute_process(COMMAND "${CPACK_VELLIX_OBJCOPY}" --remove-section=.comment "${file}"
            RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "objcopy could not remove .comment from ${file}")
        endif()
    endif()
endforeach()
