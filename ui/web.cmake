# The page's icon: the sizes its window's title bar and the page's icons
# take, drawn from the SVG at build time (the page has no SVG plug-in).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_pngs "")
foreach(size 16 32 64)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/png/${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/png
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CMAKE_CURRENT_SOURCE_DIR}/icons/app-icon.svg
        DEPENDS icons/app-icon.svg ${source_date}
        VERBATIM)
    list(APPEND icon_pngs ${png})
endforeach()
qt_add_resources(vellix_ui_platform web_icon
    PREFIX /
    BASE ${CMAKE_CURRENT_BINARY_DIR}
    FILES ${icon_pngs})
