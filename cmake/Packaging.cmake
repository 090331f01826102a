# make package: a Debian package of the installed tree, and the source as .tar.gz.
set(CPACK_PACKAGE_NAME quillora)
set(CPACK_PACKAGE_VENDOR "The Quillora developers")
set(CPACK_PACKAGE_CONTACT "The Quillora developers <maintainers@quillora.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trainer for the conjugation of Spanish verbs in -ar")
set(CPACK_PACKAGE_DESCRIPTION
"Quillora asks for a Spanish verb in one of its forms, for example the
preterite, third person plural, feminine and negative of hablar, and the
learner types the form with its subject pronoun. It judges the answer
exactly, shows the right form when the answer is wrong, and keeps a score.
It also shows the whole conjugation table of any of its 101 verbs in -ar,
with the stem set apart from the ending and irregular forms coloured by
kind. The package holds the program, the terminal companion quillora-cli,
and the verbs, forms and help texts they read.")
set(CPACK_GENERATOR DEB)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackOptions.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStaging.cmake)
set(CPACK_QUILLORA_LINTIAN_OVERRIDES ${PROJECT_SOURCE_DIR}/dist/lintian-overrides)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs load at run time, which dpkg-shlibdeps cannot see: Qt's platform
# plugins (xcb, wayland's come with qt6-wayland).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME quillora-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git" "/build/" "/\\\\.cache/" "\\\\.user$" "/compile_commands\\\\.json$")

include(CPack)
