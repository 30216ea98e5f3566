/* GLYPHSET.COM: one flat 64 KB segment, loaded at offset 100h after the
   PSP. The file holds code and constant data only; static storage follows
   it in memory and is zeroed by the start-up. */
OUTPUT_FORMAT(binary)
ENTRY(_start)

psp_command_tail = 0x80;
com_budget = 4096;       /* bytes in GLYPHSET.COM */
stack_reserve = 1024;    /* above the static storage */

SECTIONS
{
    . = 0x100;
    .text : { *(.start) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    image_end = .;
    .bss (NOLOAD) : {
        bss_start = .;
        *(.bss .bss.*) *(COMMON)
        bss_end = .;
    }
    bss_size = bss_end - bss_start;
    /* The smallest block, PSP included, that GLYPHSET.COM runs in. */
    need_paragraphs = (bss_end + stack_reserve + 15) / 16;
    /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) *(.got*) *(.igot*) }
}

ASSERT(image_end - 0x100 <= com_budget, "GLYPHSET.COM is over its 4,096-byte budget")
ASSERT(bss_end + stack_reserve <= 0x10000, "static storage and stack do not fit the 64 KB segment")
