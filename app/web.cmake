# The program as a web page (Qt for WebAssembly): the program's script and
# module, and the page around them, gathered in page/ of the build for
# ./dev web to ship as it is: a static host serves it.
set(page ${PROJECT_BINARY_DIR}/page)
set_target_properties(${VELLIX_EXECUTABLE} PROPERTIES
    QT_WASM_EXPORT_NAME profile_vellix_entry
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/wasm)
# The toolkit's loader and the module's exports; its own page is not used.
qt_finalize_target(${VELLIX_EXECUTABLE})

# The page's icons: the SVG itself, and the sizes an installed web app
# asks for, drawn from it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(page_files "")
foreach(size 192 512)
    set(png ${page}/icon-${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${page}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${PROJECT_SOURCE_DIR}/ui/icons/app-icon.svg
        DEPENDS ${PROJECT_SOURCE_DIR}/ui/icons/app-icon.svg
        VERBATIM)
    list(APPEND page_files ${png})
endforeach()

# The page, its manifest and its service worker, with the caption and the
# version put in; the worker's cache is named for the version and the
# sources' time, so that a new build replaces the old one's files.
set(VELLIX_WEB_TITLE "${VELLIX_TITLE}")
set(VELLIX_WEB_CACHE "profile-vellix-${PROJECT_VERSION}-${VELLIX_SOURCE_DATE_EPOCH}")
foreach(name index.html manifest.webmanifest service-worker.js)
    configure_file(web/${name}.in ${page}/${name} @ONLY)
    list(APPEND page_files ${page}/${name})
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/ui/icons/app-icon.svg ${page}/app-icon.svg COPYONLY)

set(wasm_dir ${CMAKE_CURRENT_BINARY_DIR}/wasm)
add_custom_command(OUTPUT ${page}/${VELLIX_EXECUTABLE}.js ${page}/${VELLIX_EXECUTABLE}.wasm ${page}/qtloader.js
    COMMAND ${CMAKE_COMMAND} -E copy ${wasm_dir}/${VELLIX_EXECUTABLE}.js ${wasm_dir}/${VELLIX_EXECUTABLE}.wasm
        ${wasm_dir}/qtloader.js ${page}/
    DEPENDS ${VELLIX_EXECUTABLE}
    COMMENT "Gathering the page"
    VERBATIM)
add_custom_target(vellix_web_page ALL
    DEPENDS ${page_files} ${page}/${VELLIX_EXECUTABLE}.js ${page}/${VELLIX_EXECUTABLE}.wasm ${page}/qtloader.js)
