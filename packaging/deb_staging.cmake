# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the package's staging tree, after
# the install rules and before the .deb is made: what Debian's policy asks of
# a package and `cmake --install` need not do. The program is stripped (the
# install rule copies it, so CPack's own stripping does not reach it), the
# manual page compressed, and Debian's changelog added.
foreach(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY} ${CPACK_TEMPORARY_DIRECTORY})
  if(EXISTS ${root}/usr/bin/glyphset-font)
    set(staging ${root})
  endif()
endforeach()
if(NOT staging)
  message(FATAL_ERROR "deb_staging: no usr/bin/glyphset-font in the staging tree")
endif()
execute_process(COMMAND ${CPACK_GLYPHSET_STRIP} --remove-section=.comment --remove-section=.note --strip-unneeded
                        ${staging}/usr/bin/glyphset-font COMMAND_ERROR_IS_FATAL ANY)
# gzip -n: no name or time in the header, so a build gives the same bytes.
execute_process(COMMAND gzip -9nf ${staging}/usr/share/man/man1/glyphset-font.1 COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -9nc ${CPACK_GLYPHSET_DEB_CHANGELOG}
                OUTPUT_FILE ${staging}/usr/share/doc/glyphset/changelog.Debian.gz COMMAND_ERROR_IS_FATAL ANY)
