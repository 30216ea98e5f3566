#include "video/check_adapter.h"

#include "video/video_config.h"

int16_t check_adapter()
{
    // Classes are compared whole, never tested bit by bit.
    uint8_t adapter_class = detected_adapter_class();
    return adapter_class == adapter_ega || adapter_class == adapter_vga ? -1 : 0;
}
