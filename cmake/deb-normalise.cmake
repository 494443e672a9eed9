# Run by cpack (CPACK_POST_BUILD_SCRIPTS) on each Debian package it has
# made (the program's and its symbols'): makes it again with dpkg-deb from
# its own contents, so that it comes out as Debian's tools make packages and
# the same byte for byte whoever builds it. Every folder gets mode 0755,
# every file 0644, or 0755 where it is executable, whatever the builder's
# umask gave them; the times are SOURCE_DATE_EPOCH's (CPackProjectConfig),
# the members of the ar archive get fixed modes, owners and times. The
# symbols package gets what Debian's have and CPack's lacks.
if(NOT CPACK_VELLIX_DPKG_DEB)
    message(WARNING "no dpkg-deb: the packages keep the modes the umask gave them")
    return()
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    set(tree "${package}.tree")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND "${CPACK_VELLIX_DPKG_DEB}" --raw-extract "${package}" "${tree}"
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "dpkg-deb could not unpack ${package}")
    endif()
    # The symbols package, as Debian's own: its documentation is the
    # program's, which it depends on, and its debug files are data.
    file(STRINGS "${tree}/DEBIAN/control" name REGEX "^Package: ")
    string(REGEX REPLACE "^Package: " "" name "${name}")
    if(name MATCHES "^(.+)-dbgsym$")
        file(MAKE_DIRECTORY "${tree}/usr/share/doc")
        file(CREATE_LINK ${CMAKE_MATCH_1} "${tree}/usr/share/doc/${name}" SYMBOLIC)
    endif()
    execute_process(COMMAND chmod -R u=rwX,go=rX "${tree}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "could not set the modes in ${tree}")
    endif()
    if(IS_DIRECTORY "${tree}/usr/lib/debug")
        execute_process(COMMAND chmod -R a-x+X "${tree}/usr/lib/debug" RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "could not set the modes in ${tree}/usr/lib/debug")
        endif()
    endif()
    # The checksums of the files, by their paths in the package (CPack's
    # list for the symbols package names them where it staged them).
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${tree}" "${tree}/*")
    list(FILTER files EXCLUDE REGEX "^DEBIAN/")
    list(SORT files)
    set(md5sums "")
    foreach(file IN LISTS files)
        if(NOT IS_SYMLINK "${tree}/${file}")
            file(MD5 "${tree}/${file}" sum)
            string(APPEND md5sums "${sum}  ${file}\n")
        endif()
    endforeach()
    file(WRITE "${tree}/DEBIAN/md5sums" "${md5sums}")
    execute_process(
        COMMAND "${CPACK_VELLIX_DPKG_DEB}" --root-owner-group -Zxz --threads-max=1
            --build "${tree}" "${package}"
        RESULT_VARIABLE result OUTPUT_QUIET)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "dpkg-deb could not make ${package} again")
    endif()
    file(REMOVE_RECURSE "${tree}")
endforeach()
