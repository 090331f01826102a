# Run by cpack on the staged install, before it builds a package (CPACK_PRE_BUILD_SCRIPTS):
# the Debian package alone gets the lintian overrides, which a plain install has no use for.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(overrides ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides)
    file(MAKE_DIRECTORY ${overrides})
    file(COPY_FILE ${CPACK_QUILLORA_LINTIAN_OVERRIDES} ${overrides}/quillora)
    file(CHMOD ${overrides}/quillora PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
