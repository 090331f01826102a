# The drill and the history in the terminal, run as a learner would, with answers from a
# file, a fixed clock (QUILLORA_TEST_NOW) and local time as UTC.
# -DCLI= -DCASE= -DFIXTURE= -DINPUT= (folder of answer files) -DEXPECTED= -DWORK= [-DSTRACE=]
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(xdg ${WORK}/xdg)

# run(<name> <expected rc> <now> [INPUT file] [XDG dir] ARGS ...): stdout in ${name}_out,
# stderr in ${name}_err, with the history's folder written @XDG@.
function(run name rc now)
    cmake_parse_arguments(R "" "INPUT;XDG" "ARGS" ${ARGN})
    if(NOT R_XDG)
        set(R_XDG ${xdg})
    endif()
    set(input)
    if(R_INPUT)
        set(input INPUT_FILE ${INPUT}/${R_INPUT})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${R_XDG} TZ=UTC
                            QUILLORA_TEST_NOW=${now} ${CLI} ${R_ARGS}
        ${input} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE got)
    if(NOT got STREQUAL rc)
        message(FATAL_ERROR "${name}: exit code ${got}, expected ${rc}\nstdout:\n${out}\nstderr:\n${err}")
    endif()
    string(REPLACE "${R_XDG}" "@XDG@" out "${out}")
    string(REPLACE "${R_XDG}" "@XDG@" err "${err}")
    set(${name}_out "${out}" PARENT_SCOPE)
    set(${name}_err "${err}" PARENT_SCOPE)
endfunction()

function(expect_file name text file)
    file(READ ${EXPECTED}/${file} expected)
    if(NOT text STREQUAL expected)
        file(WRITE ${WORK}/${file} "${text}")
        message(FATAL_ERROR "${name} differs from ${file} (written to ${WORK}/${file}):\n${text}")
    endif()
endfunction()

function(expect_in name text part)
    string(FIND "${text}" "${part}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${name} lacks '${part}':\n${text}")
    endif()
endfunction()

set(day1 2026-03-05T10:00:00Z)
set(day3 2026-03-07T09:00:00Z)
set(drill drill --seed 7 --questions 10 --data ${FIXTURE})

if(CASE STREQUAL "no_history")
    # Without --history nothing is made, not even the folder.
    run(drill 0 ${day1} INPUT drill-seed7.txt ARGS ${drill})
    expect_file(drill "${drill_out}" drill-seed7.txt)
    if(EXISTS ${xdg})
        message(FATAL_ERROR "the drill without --history made ${xdg}")
    endif()

elseif(CASE STREQUAL "session")
    # With the history the questions are the same, draw for draw.
    run(drill 0 ${day1} INPUT drill-seed7.txt ARGS ${drill} --history)
    expect_file(drill "${drill_out}" drill-seed7.txt)
    if(NOT drill_err STREQUAL "")
        message(FATAL_ERROR "the drill said: ${drill_err}")
    endif()
    run(summary 0 ${day3} ARGS history)
    expect_file(summary "${summary_out}" history-summary.txt)
    run(csv 0 ${day3} ARGS history --csv)
    expect_file(csv "${csv_out}" history.csv)
    # Two days later the forms missed come first.
    run(due 0 ${day3} INPUT due-seed3.txt
        ARGS drill --history --due --seed 3 --questions 10 --data ${FIXTURE})
    expect_file(due "${due_out}" due-seed3.txt)
    run(since 0 ${day3} ARGS history --since 2026-03-07)
    expect_file(since "${since_out}" history-since.txt)
    run(check 0 ${day3} ARGS history --check)
    expect_in(check "${check_out}" "@XDG@/quillora/history.sqlite3: ok\n")
    # The answers of both drills, and nothing kept aside.
    file(GLOB left RELATIVE ${xdg}/quillora ${xdg}/quillora/*)
    if(NOT left STREQUAL "history.sqlite3")
        message(FATAL_ERROR "the history's folder holds: ${left}")
    endif()

elseif(CASE STREQUAL "end_of_input")
    run(drill 0 ${day1} INPUT due-seed3.txt ARGS ${drill})
    expect_in(drill "${drill_out}" "Question 4 / 10: explicar, conditional, 2nd pers pl\n1 of 3 correct, 33.33%\n")

elseif(CASE STREQUAL "history_off")
    # A history that cannot be made: said once, and the drill goes on.
    run(drill 0 ${day1} INPUT drill-seed7.txt XDG /dev/null/nowhere ARGS ${drill} --history)
    expect_file(drill "${drill_out}" drill-seed7.txt)
    expect_in(drill "${drill_err}" "quillora-cli: The history is off until the next start: its folder @XDG@/quillora cannot be made (")

elseif(CASE STREQUAL "no_history_yet")
    file(MAKE_DIRECTORY ${xdg})
    run(summary 0 ${day1} ARGS history)
    expect_in(summary "${summary_out}" "No history yet: quillora-cli drill --history starts one in @XDG@/quillora/history.sqlite3\n")
    run(check 0 ${day1} ARGS history --check)
    file(GLOB left ${xdg}/*)
    if(left)
        message(FATAL_ERROR "reading the history made ${left}")
    endif()

elseif(CASE STREQUAL "damaged")
    # Reading never moves a file: it says what is wrong.
    file(MAKE_DIRECTORY ${xdg}/quillora)
    file(WRITE ${xdg}/quillora/history.sqlite3 "not a database, only words that go on and on")
    foreach(args "history" "history;--csv" "history;--check")
        run(read 1 ${day1} ARGS ${args})
        expect_in(read "${read_err}" "quillora-cli: the history file @XDG@/quillora/history.sqlite3 is damaged (file is not a database); the next drill with --history keeps it aside and starts a new one\n")
    endforeach()
    # The drill keeps it aside and starts a new history.
    run(drill 0 ${day1} INPUT drill-seed7.txt ARGS ${drill} --history)
    expect_in(drill "${drill_err}" "It is kept as history-damaged-20260305-100000.sqlite3 in the same folder, and a new history starts.")
    file(READ ${xdg}/quillora/history-damaged-20260305-100000.sqlite3 kept)
    if(NOT kept STREQUAL "not a database, only words that go on and on")
        message(FATAL_ERROR "the damaged file was changed: ${kept}")
    endif()
    run(summary 0 ${day1} ARGS history)
    expect_in(summary "${summary_out}" "Answers: 10 on 1 day\n")

elseif(CASE STREQUAL "strace")
    # Without --history the drill opens no file for writing and makes or moves none.
    set(log ${WORK}/strace.log)
    # LeakSanitizer cannot work under ptrace: a sanitizer build checks for leaks elsewhere.
    execute_process(COMMAND ${STRACE} -f -qq -o ${log} -e trace=%file -E XDG_DATA_HOME=${xdg}
            -E ASAN_OPTIONS=detect_leaks=0 ${CLI} ${drill}
        INPUT_FILE ${INPUT}/drill-seed7.txt OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE got)
    if(NOT got STREQUAL "0")
        message(FATAL_ERROR "strace: exit code ${got}\n${err}")
    endif()
    file(STRINGS ${log} calls)
    set(opened 0)
    foreach(call IN LISTS calls)
        if(call MATCHES "O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|mkdir|rename|unlink|truncate| (sym)?link(at)?\\(|chmod|chown")
            message(FATAL_ERROR "the drill wrote: ${call}")
        endif()
        if(call MATCHES "verbs/")
            math(EXPR opened "${opened} + 1")
        endif()
    endforeach()
    # The trace saw the program work.
    if(opened EQUAL 0)
        message(FATAL_ERROR "no conjugation file opened in the trace:\n${calls}")
    endif()
else()
    message(FATAL_ERROR "no case ${CASE}")
endif()
