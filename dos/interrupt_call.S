// The glove box: the one place where GLYPHSET.COM issues an interrupt.
//
// extern "C" void video_bios_interrupt(CpuRegisters *cpu)   INT 10h
// extern "C" void dos_interrupt(CpuRegisters *cpu)          INT 21h
//   Called with a near call (a 2-byte return address, see dos_platform.cpp)
//   as g++ -mregparm=3 passes arguments: the record in AX.
//   CpuRegisters: ax 0, bx 2, cx 4, dx 6, si 8, di 10, bp 12, ds 14, es 16,
//   carry 18.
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
1:      mov     %ax, %bx                // the record
        mov     %bx, record
        push    %cx                     // where to go, taken by the ret below

        mov     0(%bx), %ax
        mov     4(%bx), %cx
        mov     6(%bx), %dx
        mov     8(%bx), %si
        mov     10(%bx), %di
        mov     12(%bx), %bp
        mov     16(%bx), %es
        push    14(%bx)
        mov     2(%bx), %bx
        pop     %ds
        ret

.Lint21:
        int     $DOS_VECTOR
        jmp     .Lback
.Lint10:
        int     $VIDEO_BIOS_VECTOR
.Lback:                                 // no instruction below touches the carry flag before the sbb
        push    %ds
        push    %cs
        pop     %ds
        push    %bx
        mov     record, %bx
        popw    2(%bx)
        popw    14(%bx)
        mov     %ax, 0(%bx)
        mov     %cx, 4(%bx)
        mov     %dx, 6(%bx)
        mov     %si, 8(%bx)
        mov     %di, 10(%bx)
        mov     %bp, 12(%bx)
        mov     %es, 16(%bx)
        sbb     %ax, %ax                // the carry flag: 0 or FFFFh ...
        neg     %ax                     // ... to 0 or 1
        mov     %ax, 18(%bx)

        push    %ds
        pop     %es
        cld
        movzwl  %sp, %esp
        popal
        ret

        .bss
record: .skip   2
