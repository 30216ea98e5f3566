; PLANE2 FILE - writes character generator plane 2 (256 slots of 32 bytes,
; block 0) of an EGA or VGA to FILE. A test helper of the DOSBox suite.
        org     100h
        cpu     8086

        call    tail_name               ; DX = file name
        mov     ah, 3Ch                 ; create
        xor     cx, cx
        int     21h
        jc      fail
        mov     [handle], ax

        cli
        mov     dx, 3C4h                ; sequencer: write plane 2, sequential
        mov     ax, 0402h
        out     dx, ax
        mov     ax, 0704h
        out     dx, ax
        mov     dx, 3CEh                ; graphics controller: read plane 2 at A000h
        mov     ax, 0204h
        out     dx, ax
        mov     ax, 0005h
        out     dx, ax
        mov     ax, 0406h
        out     dx, ax

        push    ds
        mov     ax, 0A000h
        mov     ds, ax
        xor     si, si
        mov     di, buffer
        mov     cx, 8192
        cld
        rep     movsb
        pop     ds

        mov     dx, 3C4h                ; back to text mode access
        mov     ax, 0302h
        out     dx, ax
        mov     ax, 0304h
        out     dx, ax
        mov     dx, 3CEh
        mov     ax, 0004h
        out     dx, ax
        mov     ax, 1005h
        out     dx, ax
        mov     ax, 0E06h
        out     dx, ax
        sti

        mov     ah, 40h
        mov     bx, [handle]
        mov     cx, 8192
        mov     dx, buffer
        int     21h
        jmp     close_and_exit

%include "helper.inc"

buffer:
