# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the Debian package's staged
# files, before it splits off the debug symbols: each program loses the
# .comment section, where the compiler and the C runtime's objects name
# their versions, as Debian's own packages do.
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
