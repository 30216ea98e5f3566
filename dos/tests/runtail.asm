; RUNTAIL FILE - runs GLYPHSET.COM with the command tail stored in FILE
; (128 bytes: the length byte, then the text), which may be longer than any
; shell passes, and ends with its exit status.
        org     100h
        cpu     8086

        mov     sp, stack_top
        call    tail_name
        mov     ax, 3D00h
        int     21h
        jc      cannot_run
        mov     bx, ax
        mov     ah, 3Fh
        mov     cx, 128
        mov     dx, tail
        int     21h
        mov     ah, 3Eh
        int     21h

        mov     bx, (stack_top - $$ + 100h + 15) / 16 ; give back the rest of memory
        mov     ah, 4Ah
        int     21h
        mov     [params + 4], cs
        mov     [params + 8], cs
        mov     [params + 12], cs
        mov     dx, program
        mov     bx, params
        mov     ax, 4B00h
        int     21h
        push    cs
        pop     ss
        mov     sp, stack_top
        push    cs
        pop     ds
        jc      cannot_run
        mov     ah, 4Dh
        int     21h
        mov     ah, 4Ch
        int     21h
cannot_run:                             ; not a status GLYPHSET gives
        mov     ax, 4CFFh
        int     21h

%include "helper.inc"

program db      "GLYPHSET.COM", 0
params  dw      0, tail, 0, 5Ch, 0, 6Ch, 0
tail    times 128 db 0
        times 256 db 0
stack_top:
