# Writes facts.sh (from facts.sh.in) for the session tests: the program's version (from
# project()), its windows' titles and design sizes, the height of its own
# title bar, and every control's rectangle in twips, read from the
# program's own tables in ui/ so that no script carries a copy. Configuring
# again follows any change to those files.
#   session_facts(OUTPUT)
function(session_facts output)
    set(ui ${PROJECT_SOURCE_DIR}/ui)
    file(GLOB sources ${ui}/*.cpp ${ui}/*.hpp)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources})

    set(bar)
    set(per_pixel)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} found REGEX "constexpr int (TitleBarHeight|TwipsPerPixel) = [0-9]+;")
        foreach(line IN LISTS found)
            string(REGEX MATCH "(TitleBarHeight|TwipsPerPixel) = ([0-9]+)" _ "${line}")
            if(CMAKE_MATCH_1 STREQUAL TitleBarHeight)
                set(bar ${CMAKE_MATCH_2})
            else()
                set(per_pixel ${CMAKE_MATCH_2})
            endif()
        endforeach()
    endforeach()
    if(NOT bar OR NOT per_pixel)
        message(FATAL_ERROR "session facts: no TitleBarHeight or TwipsPerPixel in ${ui}")
    endif()

    # Each window's table: ControlRow rows and its ClientWidth and
    # ClientHeight, in form1.cpp (Form1, the main window) and form2.cpp.
    set(rows)
    set(tab_order)
    foreach(form Form1 Form2)
        string(TOLOWER ${form} file)
        file(STRINGS ${ui}/${file}.cpp lines
            REGEX "^ *(\\{\"[A-Za-z0-9]+\", Kind::[A-Za-z]+, [0-9]+, [0-9]+, [0-9]+, [0-9]+,|constexpr int Client(Width|Height) = [0-9]+;)")
        set(width)
        set(height)
        foreach(line IN LISTS lines)
            if(line MATCHES "ClientWidth = ([0-9]+)")
                math(EXPR width "${CMAKE_MATCH_1} / ${per_pixel}")
            elseif(line MATCHES "ClientHeight = ([0-9]+)")
                math(EXPR height "${CMAKE_MATCH_1} / ${per_pixel}")
            elseif(line MATCHES "\\{\"([A-Za-z0-9]+)\", Kind::([A-Za-z]+), ([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+),")
                string(APPEND rows "    [${form}.${CMAKE_MATCH_1}]=\"${CMAKE_MATCH_3} ${CMAKE_MATCH_4} ${CMAKE_MATCH_5} ${CMAKE_MATCH_6}\"\n")
                # The keyboard goes through all but the labels, in the
                # table's order.
                if(NOT CMAKE_MATCH_2 STREQUAL Label)
                    string(APPEND tab_order " ${form}.${CMAKE_MATCH_1}")
                endif()
            endif()
        endforeach()
        if(NOT width OR NOT height OR NOT rows MATCHES "\\[${form}\\.")
            message(FATAL_ERROR "session facts: no size or controls for ${form} in ${ui}/${file}.cpp")
        endif()
        set(${form}_size ${width}x${height})
    endforeach()

    set(SESSION_MAIN_SIZE ${Form1_size})
    set(SESSION_ABOUT_SIZE ${Form2_size})
    set(SESSION_TITLE_BAR ${bar})
    set(SESSION_TWIPS_PER_PIXEL ${per_pixel})
    set(SESSION_CONTROLS "${rows}")
    string(STRIP "${tab_order}" SESSION_TAB_ORDER)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/facts.sh.in ${output} @ONLY)
endfunction()
