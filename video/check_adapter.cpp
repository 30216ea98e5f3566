#include "video/check_adapter.h"

#include "platform/program_state.h"
#include "video/video_config.h"

namespace {
PROGRAM_STATE VideoConfig video_config;
}

int16_t check_adapter()
{
    query_video_config(&video_config);
    // Classes are compared whole, never tested bit by bit.
    return video_config.adapter_class == adapter_ega || video_config.adapter_class == adapter_vga ? -1 : 0;
}
