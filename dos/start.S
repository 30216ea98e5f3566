// GLYPHSET.COM's entry at 100h. DOS starts a .COM with CS = DS = ES = SS =
// the PSP's segment and SP near the top of the 64 KB segment.
//
// The code up to the processor test runs on any 8086; everything after it
// is the 386 code that g++ -m16 emits.

        .code16
        .section .start, "ax"
        .globl  _start
_start:
        // An 8086/8088 keeps flag bits 12-15 set; a 286 in real mode keeps
        // them clear; a 386 lets a program set them.
        pushf
        pop     %bx                     // the flags as DOS left them
        mov     %bx, %ax
        and     $0x0FFF, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        and     $0xF000, %ax
        cmp     $0xF000, %ax
        je      .Lnot_386
        mov     %bx, %ax
        or      $0xF000, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        push    %bx
        popf
        test    $0xF000, %ax
        jz      .Lnot_386

        // Static storage starts out zero.
        cld
        mov     $bss_start, %di
        mov     $bss_end, %cx
        sub     %di, %cx
        xor     %al, %al
        rep stosb

        movzwl  %sp, %esp               // the 32-bit addressing g++ emits uses all of ESP
        calll   dos_prepare             // arguments and video configuration
        pushl   $dos_argv
        pushl   dos_argc
        calll   main
        pushl   %eax
        calll   _Z11end_programh        // end_program(status): flush, then INT 21h 4Ch

.Lnot_386:
        push    %bx
        popf
        mov     $.Lneeds_386, %dx
        mov     $0x09, %ah
        int     $0x21
        mov     $0x4C01, %ax
        int     $0x21

.Lneeds_386:
        .ascii  "GLYPHSET needs an 80386 or later.\r\n$"
