// glyphset-font: converts fonts for GLYPHSET, draws charts of them and
// exports them for the Linux console.
#include "glyphset_font/tool_main.h"

int main(int argc, char **argv)
{
    return glyphset_font::tool_main({argv + 1, argv + argc});
}
