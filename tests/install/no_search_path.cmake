# check_no_search_path(BINARY WHAT) — fails unless the installed program
# finds its libraries where the system keeps them: distributions reject a
# binary that carries a search path of its own.
function(check_no_search_path binary what)
    file(READ_ELF ${binary} RPATH rpath RUNPATH runpath)
    if(rpath OR runpath)
        message(FATAL_ERROR "${what} carries RPATH '${rpath}' RUNPATH '${runpath}'")
    endif()
endfunction()
