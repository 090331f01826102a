# Every command but say starts without Qt, espeak-ng and the sound libraries: none of them
# is among the libraries the dynamic loader brings in for quillora-cli.
# -DCLI= -DLDD=
execute_process(COMMAND ${LDD} ${CLI} OUTPUT_VARIABLE libraries ERROR_VARIABLE err
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ldd failed (${rc}): ${err}")
endif()
string(REGEX MATCHALL "lib(Qt[0-9]|espeak|pcaudio|pulse|asound|sonic)[^ \t\n]*" unwanted
    "${libraries}")
if(unwanted)
    list(REMOVE_DUPLICATES unwanted)
    list(JOIN unwanted ", " unwanted)
    message(FATAL_ERROR "quillora-cli loads ${unwanted}:\n${libraries}")
endif()
message(STATUS "${libraries}")
