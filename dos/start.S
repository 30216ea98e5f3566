// GLYPHSET.COM's entry at 100h. DOS starts a .COM with CS = DS = ES = SS =
// the PSP's segment; SP is near the top of the block, or of the 64 KB
// segment, and DOSBox puts it at FFFEh whatever the block's size.
//
// The memory check and the processor test run on any 8086; everything after
// them is the 386 code that g++ -m16 emits. Both refusals end with status 1
// and one line, before anything else is written.

        .code16
        .section .start, "ax"
        .globl  _start
_start:
        // The block DOS gave the program runs from the PSP up to the segment
        // in PSP:2. DOSBox leaves SP at FFFEh however small the block is, so
        // nothing is pushed or written before the stack is inside it.
        mov     2, %ax
        mov     %cs, %bx
        sub     %bx, %ax                // paragraphs in the block (a top below
                                        // the PSP wraps to "64 KB or more")
        cmp     $0x1000, %ax
        jae     1f                      // 64 KB or more: SP is inside already
        mov     %ax, %bx
        mov     $4, %cl
        shl     %cl, %bx
        mov     %bx, %sp                // the top of the block, as DOS does it, in
                                        // one write: an interrupt may come any time
1:      mov     $.Lno_memory, %dx
        cmp     $need_paragraphs, %ax   // image, static storage and stack
        jb      .Lrefuse

        // Flag bits 12-15: an 8086/8088 keeps them all set, a 286 in real
        // mode keeps them all clear, a 386 keeps bit 15 clear and lets a
        // program set bits 12-14 (IOPL and NT; in virtual-8086 mode some of
        // them may stay as the monitor has them). So one try tells them
        // apart: ask for 0111b; all set or all clear is no 386. The rest of
        // the asked-for flags is zero, the interrupt flag among them, for
        // the four instructions until DOS's own flags are back.
        pushf
        pop     %bx                     // the flags as DOS left them
        mov     $0x7000, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        push    %bx
        popf                            // put back at once
        and     $0xF0, %ah
        jz      .Lnot_386
        cmp     $0xF0, %ah
        je      .Lnot_386

        // Static storage starts out zero.
        cld
        mov     $bss_start, %di
        mov     $bss_size, %cx
        xor     %eax, %eax
        rep stosb

        movzwl  %sp, %esp               // the 32-bit addressing g++ emits uses all of ESP
        mov     $psp_command_tail, %al  // the first argument, as -mregparm=3 passes
                                        // it: all of EAX, whose rest is zero
        call    program_start           // a near call, as the program's own (see
                                        // dos_platform.cpp); it never returns:
                                        // every path ends with INT 21h 4Ch

.Lnot_386:
        mov     $.Lneeds_386, %dx
.Lrefuse:                               // both refusals end with status 1
        mov     $0x09, %ah
        int     $0x21
        mov     $0x4C01, %ax
        int     $0x21

.Lneeds_386:
        .ascii  "GLYPHSET needs an 80386 or later.\r\n\007$"
.Lno_memory:
        .ascii  "Not enough memory for GLYPHSET.\r\n\007$"
