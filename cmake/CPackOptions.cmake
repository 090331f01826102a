# Read by cpack for each generator: only the Debian package installs under /usr; the
# source archive keeps the tree as it is.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()

# The archive library converts file names through the character set of the locale, and
# cannot read verbs/soñar.ini under the C locale of a minimal system or a container. The
# packages are written with a UTF-8 locale whatever the caller has set (C.UTF-8 comes
# with the C library).
set(_quil_ctype "$ENV{LC_ALL}")
if(_quil_ctype STREQUAL "")
    set(_quil_ctype "$ENV{LC_CTYPE}")
endif()
if(_quil_ctype STREQUAL "")
    set(_quil_ctype "$ENV{LANG}")
endif()
if(NOT _quil_ctype MATCHES "[Uu][Tt][Ff]-?8")
    set(ENV{LC_ALL} C.UTF-8)
endif()
