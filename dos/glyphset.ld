/* GLYPHSET.COM: one flat 64 KB segment, loaded at offset 100h after the
   PSP. Linked as an ELF, then copied to the flat image: the file holds code
   and constant data only; static storage follows it in memory and is zeroed
   by the start-up. com_budget, the most bytes the file may have, comes from
   the build (--defsym). */
ENTRY(_start)

psp_command_tail = 0x80;
stack_reserve = 1024;    /* above the static storage */

SECTIONS
{
    . = 0x100;
    .text : { *(.start) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    /* Constructors would never run: nothing may land here. */
    .init_array : { *(.init_array .init_array.* .ctors .ctors.* .preinit_array .fini_array .dtors) }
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

ASSERT(_start == 0x100, "the entry point must be the first byte of GLYPHSET.COM, at 100h")
ASSERT(SIZEOF(.init_array) == 0, "a static constructor or destructor would never run in GLYPHSET.COM")
ASSERT(image_end - 0x100 <= com_budget, "GLYPHSET.COM is over its budget")
ASSERT(bss_end + stack_reserve <= 0x10000, "static storage and stack do not fit the 64 KB segment")
