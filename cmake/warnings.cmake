# The warnings for the project's own code, one list for every build that
# compiles it: the host build, glyphset-font's libraries, GLYPHSET.COM, the
# page's converter and the fuzz targets' own project (which includes this
# file too). -Werror is for developers (./check turns it on): a user's
# build, on another compiler release, must not stop at a warning that only
# that release gives, often from inside a system header (g++ 12 at -O2
# warns of overlapping copies in std::string's operator+ that cannot
# happen).
include_guard(GLOBAL)
option(GLYPHSET_WERROR "Stop the build at any warning in the project's own code" OFF)
set(GLYPHSET_WARNINGS -Wall -Wextra)
if(GLYPHSET_WERROR)
  list(APPEND GLYPHSET_WARNINGS -Werror)
endif()
