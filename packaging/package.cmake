# The Debian package, glyphset_VERSION-1_ARCH.deb, made by CPack's DEB
# generator: `cmake --build build --target package`. It holds what
# `cmake --install` installs, under /usr, as Debian wants it (deb_staging.cmake).
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_arch
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT deb_arch)
  set(deb_arch amd64)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glyphset)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the GLYPHSET developers")
set(CPACK_PACKAGE_CONTACT "GLYPHSET developers <glyphset@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${deb_arch})
set(CPACK_PACKAGE_FILE_NAME glyphset_${PROJECT_VERSION}-1_${deb_arch})
set(CPACK_DEBIAN_FILE_NAME ${CPACK_PACKAGE_FILE_NAME}.deb)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # Depends from dpkg-shlibdeps
# The completion in /usr/share/bash-completion is loaded by bash-completion.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS bash-completion)
# The summary, then the long description: CPack indents its lines for the
# control file and writes the empty line as " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "EGA/VGA font loader for DOS, with a font converter
GLYPHSET is a small DOS program (GLYPHSET.COM, for MS-DOS 2.0 or later on an
80386 with an EGA or a VGA) that replaces the character set of the text
screen with a 4,096-byte font: 256 glyphs of 8 x 16 pixels.

This package holds glyphset-font, which converts Linux console fonts (PSF1
and PSF2), DOS code-page files (CPI of the FONT, FONT.NT and DRFONT kinds,
and .cp), GNU Unifont hex, X11 BDF and PCF, Windows FON and FNT, OpenType
bitmap strikes (OTB) and raw fonts, packed by gzip, xz or bzip2 or not,
into GLYPHSET fonts laid out in a DOS code page. It draws charts of them as
PNG pictures, and exports them as PSF2 for the Linux console, as a DOS CPI,
as BDF and as Unifont hex. It also holds, in /usr/share/glyphset, the DOS
program, its bundled fonts, its documentation and a sample batch file, to
copy to a DOS machine, a floppy or an emulator.")
# Stripping, the compressed manual page, Debian's changelog, lintian's
# overrides and the file times, on the staging tree.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/deb_staging.cmake)
set(CPACK_GLYPHSET_STRIP ${CMAKE_STRIP})
set(CPACK_GLYPHSET_DEB_CHANGELOG ${CMAKE_CURRENT_SOURCE_DIR}/changelog)
set(CPACK_GLYPHSET_LINTIAN_OVERRIDES ${CMAKE_CURRENT_SOURCE_DIR}/lintian-overrides)
set(CPACK_GLYPHSET_SOURCE_DIR ${CMAKE_SOURCE_DIR})
include(CPack)
