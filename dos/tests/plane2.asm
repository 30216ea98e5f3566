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

        mov     di, buffer
        call    read_plane2

        mov     ah, 40h
        mov     bx, [handle]
        mov     cx, 8192
        mov     dx, buffer
        int     21h
        jmp     close_and_exit

%include "helper.inc"
%include "plane2.inc"

buffer:
