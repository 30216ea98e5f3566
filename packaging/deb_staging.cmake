# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the package's staging tree, after
# the install rules and before the .deb is made: what Debian's policy asks of
# a package and `cmake --install` need not do. The program is stripped (the
# install rule copies it, so CPack's own stripping does not reach it), the
# manual page compressed, Debian's changelog and lintian's overrides added,
# and the project's LICENSE left out: Debian's copyright file holds its text.
# Every file time in the .deb is then SOURCE_DATE_EPOCH, which CPack reads
# as it writes the package, so that two builds of one commit are the same
# bytes.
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
file(REMOVE ${staging}/usr/share/doc/glyphset/LICENSE)
file(MAKE_DIRECTORY ${staging}/usr/share/lintian/overrides)
file(COPY_FILE ${CPACK_GLYPHSET_LINTIAN_OVERRIDES} ${staging}/usr/share/lintian/overrides/glyphset)

# SOURCE_DATE_EPOCH: the user's own, or the time of the last commit in a git
# checkout, or else the date of the changelog's latest entry.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${CPACK_GLYPHSET_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE git_status ERROR_QUIET)
  if(NOT git_status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
    file(STRINGS ${CPACK_GLYPHSET_DEB_CHANGELOG} trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- .*>  " "" date "${trailer}")
    execute_process(COMMAND date -u -d "${date}" +%s OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
