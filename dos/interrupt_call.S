// The glove box: the one place where GLYPHSET.COM issues an interrupt.
//
// extern "C" void video_bios_interrupt(CpuRegisters *cpu)   INT 10h
// extern "C" void dos_interrupt(CpuRegisters *cpu)          INT 21h
//   Called with a near call (a 2-byte return address, see dos_platform.cpp)
//   as g++ -mregparm=3 passes arguments: the record in AX.
//   CpuRegisters: ax 0, bx 2, cx 4, dx 6, si 8, di 10, bp 12, ds 14, es 16,
//   carry 18: the nine registers as consecutive words in this order, which
//   the loops below walk, then the carry flag.
//
// Every register goes in from the record and comes back into it; the
// compiler's environment (DS = ES = CS, the direction flag clear, ESP's
// high half zero, EBX ESI EDI EBP as the caller had them) is put back
// before returning, whatever the BIOS or a resident program did.

#include "platform/interrupt_vectors.h"

        .code16
        .text
        .globl  video_bios_interrupt, dos_interrupt
dos_interrupt:
        pushal                          // the caller's registers, EBX ESI EDI EBP among them
        mov     $.Lint21, %cx
        jmp     1f
video_bios_interrupt:
        pushal
        mov     $.Lint10, %cx
1:      mov     %ax, record             // the record
        xchg    %ax, %si
        push    %cx                     // where to go, taken by the ret below
        mov     $9, %cx
2:      lodsw                           // AX first, ES last ...
        push    %ax
        loop    2b
        pop     %es                     // ... so ES comes off first
        pop     %ds
        pop     %bp
        pop     %di
        pop     %si
        pop     %dx
        pop     %cx
        pop     %bx
        pop     %ax
        ret

.Lint21:
        int     $DOS_VECTOR
        jmp     .Lback
.Lint10:
        int     $VIDEO_BIOS_VECTOR
.Lback:                                 // nothing below touches the carry flag before the sbb
        push    %es                     // pushed ES first, AX last ...
        push    %ds
        push    %bp
        push    %di
        push    %si
        push    %dx
        push    %cx
        push    %bx
        push    %ax
        push    %cs
        pop     %ds
        push    %cs
        pop     %es
        cld
        mov     record, %di
        mov     $9, %cx
3:      pop     %ax                     // ... so AX goes into the record first
        stosw
        loop    3b
        sbb     %ax, %ax                // the carry flag: 0 or FFFFh ...
        neg     %ax                     // ... to 0 or 1
        stosw

        movzwl  %sp, %esp
        popal
        ret

        .bss
record: .skip   2
