# Compile and link flags for a program a distribution would ship: hardened
# as Debian hardens its packages, and free of the paths and the times it
# was built at.
#
# Where dpkg-buildflags is installed the flags come from it, with every
# hardening feature asked for, so that the policy of the release the
# program is built on flows in (a maintainer's DEB_BUILD_MAINT_OPTIONS and
# DEB_*FLAGS_* settings too). The build type keeps the choice of
# optimisation and debug information. Whatever the release leaves out of
# the features below is added where the compiler has it: Debian 12's dpkg
# adds neither stack-clash nor control-flow protection, Debian 13's adds
# both on amd64.
#
# The time a reproducible build writes wherever one is asked for (the
# resources' file times, the archives, the package's changelog):
# SOURCE_DATE_EPOCH where the builder sets it, otherwise the time of the
# last commit, read again whenever a commit is made or checked out.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(VELLIX_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    set(VELLIX_SOURCE_DATE_EPOCH "")
    find_program(GIT_EXECUTABLE git)
    mark_as_advanced(GIT_EXECUTABLE)
    if(GIT_EXECUTABLE)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
            OUTPUT_VARIABLE VELLIX_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --path-format=absolute --git-path logs/HEAD
            OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(head_log AND EXISTS ${head_log})
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${head_log})
        endif()
    endif()
    if(NOT VELLIX_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        string(TIMESTAMP VELLIX_SOURCE_DATE_EPOCH "%s" UTC)
        message(WARNING "neither SOURCE_DATE_EPOCH nor a commit gives the sources' time: "
            "the build takes the time it is configured at, and is reproducible only with SOURCE_DATE_EPOCH set")
    endif()
endif()

# The sanitizers' and fuzzers' builds are left as they are: they bring
# their own instrumentation, and their interceptors do not mix with
# _FORTIFY_SOURCE.
if(VELLIX_SANITIZE)
    return()
endif()

include(CheckCXXCompilerFlag)

# Paths: the source folder becomes "." and the build folder "build" in the
# debug information, the build id computed over it and any __FILE__, so
# that the same sources give the same program wherever they lie. The
# build folder's map comes last, and wins where it lies inside the
# sources.
set(vellix_path_flags
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)

if(WIN32 OR EMSCRIPTEN)
    # The Windows program: the hardening of its PE header is the linker's
    # (app/windows.cmake). The page runs in the browser's sandbox, which
    # has none of these features to ask for.
    add_compile_options(${vellix_path_flags})
    if(EMSCRIPTEN)
        # C++ exceptions, which the toolkit's web build leaves off: without
        # them a throw is never caught.
        add_compile_options(-fexceptions)
        add_link_options(-fexceptions)
    endif()
    return()
endif()

set(vellix_cppflags "")
set(vellix_cxxflags "")
set(vellix_ldflags "")
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(DPKG_BUILDFLAGS)
if(DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        # Run from the sources, so that Debian's own path map names them.
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env
                "DEB_BUILD_MAINT_OPTIONS=hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}"
                ${DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
        endif()
        string(TOLOWER ${kind} name)
        separate_arguments(vellix_${name} UNIX_COMMAND "${value}")
    endforeach()
    # The build type's optimisation and debug levels, not the release's.
    list(FILTER vellix_cxxflags EXCLUDE REGEX "^-(O.*|g.*)$")
    message(STATUS "Build flags from dpkg-buildflags: ${vellix_cppflags} ${vellix_cxxflags}; "
        "links with ${vellix_ldflags}")
endif()

# Each feature, and the flag that brings it where the release did not.
set(vellix_hardening
    "stack protector|-fstack-protector-strong|-fstack-protector"
    "format checks|-Wformat|-Wformat"
    "format security|-Werror=format-security|-Werror=format-security"
    "stack clash|-fstack-clash-protection|-fstack-clash-protection")
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i.86)$")
    list(APPEND vellix_hardening "control flow|-fcf-protection|-fcf-protection")
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    list(APPEND vellix_hardening "branch protection|-mbranch-protection=standard|-mbranch-protection")
endif()
foreach(row IN LISTS vellix_hardening)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 1 flag)
    list(GET row 2 prefix)
    set(present FALSE)
    foreach(given IN LISTS vellix_cxxflags)
        string(FIND "${given}" "${prefix}" at)
        if(at EQUAL 0)
            set(present TRUE)
        endif()
    endforeach()
    if(NOT present)
        string(MAKE_C_IDENTIFIER "VELLIX_HAS${flag}" check)
        check_cxx_compiler_flag(${flag} ${check})
        if(${check})
            list(APPEND vellix_cxxflags ${flag})
        endif()
    endif()
endforeach()
if(NOT DPKG_BUILDFLAGS)
    list(APPEND vellix_cppflags -D_FORTIFY_SOURCE=2)
    list(APPEND vellix_ldflags -Wl,-z,relro -Wl,-z,now)
endif()

# _FORTIFY_SOURCE needs the optimiser, and glibc warns without it: an
# unoptimised Debug build goes without.
set(vellix_compile_flags "")
foreach(flag IN LISTS vellix_cppflags)
    if(flag MATCHES "^-D_FORTIFY_SOURCE")
        list(APPEND vellix_compile_flags "$<$<NOT:$<CONFIG:Debug>>:${flag}>")
    else()
        list(APPEND vellix_compile_flags ${flag})
    endif()
endforeach()
add_compile_options(${vellix_compile_flags} ${vellix_cxxflags} ${vellix_path_flags})
add_link_options(${vellix_ldflags})
