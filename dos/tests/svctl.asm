; SVCTL Mx   sets STANDIN's answer mode M; x = E makes AH=1Bh report an
;            empty mode table, x = M does that and answers AX=1A00h as an
;            MCGA
; SVCTL DFILE  writes STANDIN's record (54 bytes of registers, then the
;            4,096 bytes it was handed) to FILE and clears it
        org     100h
        cpu     8086
        mov     al, [82h]
        cmp     al, 'D'
        je      dump
        mov     bl, al
        xor     bh, bh
        cmp     byte [83h], 'E'
        jne     .mcga
        mov     bh, 1
.mcga:  cmp     byte [83h], 'M'
        jne     .set
        mov     bh, 2
.set:   mov     ax, 0AFC0h
        int     10h
        mov     ax, 4C00h
        int     21h

dump:   mov     byte [82h], ' '         ; drop the D: the name follows it
        call    tail_name
        mov     ah, 3Ch
        xor     cx, cx
        int     21h
        jc      fail
        mov     [handle], ax
        mov     ax, 0AFD0h
        int     10h                     ; ES:BX = record
        push    ds
        push    es
        pop     ds
        mov     dx, bx
        mov     ah, 40h
        mov     bx, [cs:handle]
        mov     cx, 54 + 4096
        int     21h
        mov     di, dx                  ; clear it for the next case
        push    ds
        pop     es
        xor     al, al
        mov     cx, 54 + 4096
        cld
        rep     stosb
        pop     ds
        jmp     close_and_exit

%include "helper.inc"
