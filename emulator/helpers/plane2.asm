; PLANE2 FILE - writes character generator plane 2 (256 slots of 32 bytes,
; block 0) of an EGA or VGA to FILE. A test helper of the DOSBox suite.
; It needs less than 1 KB, stack included, so that it also runs in the small
; blocks that the memory tests leave.
        org     100h
        cpu     8086

        mov     sp, stack_top           ; DOSBox leaves SP at FFFEh in any block
        call    tail_name               ; DX = file name
        mov     ah, 3Ch                 ; create
        xor     cx, cx
        int     21h
        jc      fail
        mov     [handle], ax

        call    plane2_select
        mov     bx, [handle]            ; DOS copies straight from plane 2
        push    ds
        mov     ax, 0A000h
        mov     ds, ax
        mov     ah, 40h
        mov     cx, 8192
        xor     dx, dx
        int     21h
        pop     ds
        call    plane2_restore
        jmp     close_and_exit

%include "helper.inc"
%include "plane2.inc"

        times 256 db 0
stack_top:
