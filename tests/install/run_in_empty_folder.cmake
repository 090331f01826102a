# Runs a command in a new empty folder, with a home of its own so that no data copy of
# the user running the tests is found, and checks its exit code and output.
# -DFOLDER= -DCOMMAND=a|b|c -DEXPECT_RC= [-DEXPECT_OUT=] [-DEXPECT_OUT_FILE=] [-DEXPECT_ERR=]
# [-DENV=NAME=value|...] [-DCOPY=file]: COPY is copied into FOLDER/lone first, away from
# the data installed beside it.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER}/start ${FOLDER}/home)
if(DEFINED COPY)
    file(COPY ${COPY} DESTINATION ${FOLDER}/lone)
endif()
string(REPLACE "|" ";" command "${COMMAND}")
string(REPLACE "|" ";" env "${ENV}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=${FOLDER}/home ${env} ${command}
    WORKING_DIRECTORY ${FOLDER}/start
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
message("stdout:\n${out}\nstderr:\n${err}")
if(NOT rc STREQUAL EXPECT_RC)
    message(FATAL_ERROR "exit code ${rc}, expected ${EXPECT_RC}")
endif()
if(DEFINED EXPECT_OUT_FILE)
    file(READ ${EXPECT_OUT_FILE} expected)
    if(NOT out STREQUAL expected)
        message(FATAL_ERROR "stdout differs from ${EXPECT_OUT_FILE}")
    endif()
endif()
foreach(stream OUT ERR)
    if(DEFINED EXPECT_${stream})
        string(TOLOWER ${stream} var)
        if(${stream} STREQUAL ERR)
            set(var err)
        endif()
        string(FIND "${${var}}" "${EXPECT_${stream}}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "std${var} lacks '${EXPECT_${stream}}'")
        endif()
    endif()
endforeach()
