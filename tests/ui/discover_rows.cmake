# Writes OUTPUT: one CTest test for each test function, or each row of a
# data-driven one, of the CLASSES, as the test executable lists them. A
# cross build lists them through its EMULATOR, and runs each test through
# the LAUNCHER (the emulator, with a script that prints the report).
set(launcher "")
foreach(word IN LISTS LAUNCHER)
    string(APPEND launcher "[==[${word}]==] ")
endforeach()
set(lines "")
foreach(test_class IN LISTS CLASSES)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env ${ENVIRONMENT} ${EMULATOR} ${TEST_EXECUTABLE} ${ARGS} ${test_class} -datatags
        OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${TEST_EXECUTABLE} ${test_class} -datatags failed:\n${errors}")
    endif()
    string(REPLACE "\n" ";" rows "${listing}")
    foreach(row IN LISTS rows)
        # "Class function" or "Class function tag", the tag perhaps with spaces.
        if(NOT row MATCHES "^${test_class} ([A-Za-z0-9_]+)( (.+))?$")
            continue()
        endif()
        set(selector "${CMAKE_MATCH_1}")
        if(CMAKE_MATCH_3)
            string(APPEND selector ":${CMAKE_MATCH_3}")
        endif()
        set(name "ui.${test_class}/${selector}")
        string(APPEND lines
            "add_test([==[${name}]==] ${launcher}[==[${TEST_EXECUTABLE}]==] ${ARGS} ${test_class} [==[${selector}]==])\n"
            "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT [==[${ENVIRONMENT}]==] TIMEOUT 300)\n")
    endforeach()
endforeach()
file(WRITE ${OUTPUT} "${lines}")
