; LEAVE N - stays resident, keeping all of its memory block but N paragraphs
; (N in decimal), so that the next program is given a block of N
; paragraphs. A test helper of the DOSBox suite.
        org     100h
        cpu     8086

        mov     si, 81h
        xor     bx, bx                  ; N
.skip:  lodsb
        cmp     al, ' '
        je      .skip
.digit: sub     al, '0'
        cmp     al, 9
        ja      .done
        xor     ah, ah
        xchg    ax, bx
        mov     cx, 10
        mul     cx
        add     bx, ax                  ; N = N * 10 + digit
        lodsb
        jmp     .digit

.done:  mov     es, [2Ch]               ; the environment is not needed
        mov     ah, 49h
        int     21h
        mov     ax, [2]
        mov     cx, cs
        sub     ax, cx                  ; paragraphs in this block
        sub     ax, bx
        dec     ax                      ; the freed part's control block
        mov     dx, ax
        mov     ax, 3100h
        int     21h
