# Builds the Debian package into its own folder, lists it with dpkg-deb -c and checks that
# every part of the program is in it, then runs lintian on it.
# -DBUILD_DIR= -DOUT_DIR= -DAPP_ID= -DSOURCE_DIR= -DLINTIAN= -DDPKG_DEB=
file(REMOVE_RECURSE ${OUT_DIR})
execute_process(COMMAND cpack -G DEB -B ${OUT_DIR} WORKING_DIRECTORY ${BUILD_DIR}
    OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${out}")
endif()
file(GLOB deb ${OUT_DIR}/quillora_*.deb)
# tar writes soñar as octal escapes under a locale that is not UTF-8.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${DPKG_DEB} -c ${deb}
    OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -c failed")
endif()
set(expected
    "-rwxr-xr-x .* ./usr/bin/quillora\n"
    "-rwxr-xr-x .* ./usr/bin/quillora-cli\n"
    " ./usr/lib/([^/]+/)?quillora/quillora-speech.so\n"
    " ./usr/share/quillora/verbs.txt\n"
    " ./usr/share/quillora/help.txt\n"
    " ./usr/share/quillora/conj.txt\n"
    " ./usr/share/quillora/verbs/amar.ini\n"
    " ./usr/share/quillora/verbs/soñar.ini\n"
    " ./usr/share/applications/${APP_ID}.desktop\n"
    " ./usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg\n"
    " ./usr/share/icons/hicolor/16x16/apps/${APP_ID}.png\n"
    " ./usr/share/icons/hicolor/48x48/apps/${APP_ID}.png\n"
    " ./usr/share/icons/hicolor/256x256/apps/${APP_ID}.png\n"
    " ./usr/share/metainfo/${APP_ID}.metainfo.xml\n"
    " ./usr/share/man/man1/quillora.1.gz\n"
    " ./usr/share/man/man1/quillora-cli.1.gz\n"
    " ./usr/share/doc/quillora/copyright\n"
    " ./usr/share/doc/quillora/changelog.gz\n"
    "-rw-r--r-- .* ./usr/share/lintian/overrides/quillora\n")
set(missing)
foreach(line ${expected})
    if(NOT listing MATCHES "${line}")
        list(APPEND missing "${line}")
    endif()
endforeach()
file(GLOB inis ${SOURCE_DIR}/data/verbs/*.ini)
list(LENGTH inis ini_count)
string(REGEX MATCHALL "/usr/share/quillora/verbs/[^\n]*\\.ini\n" listed_inis "${listing}")
list(LENGTH listed_inis listed_count)
if(NOT ini_count EQUAL listed_count)
    list(APPEND missing "${ini_count} conjugation files (${listed_count} listed)")
endif()
if(missing)
    message(FATAL_ERROR "the package lacks:\n${missing}\nit holds:\n${listing}")
endif()

execute_process(COMMAND ${LINTIAN} --allow-root --fail-on error,warning --info ${deb}
    OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE rc)
message("lintian:\n${report}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lintian found errors or warnings")
endif()
