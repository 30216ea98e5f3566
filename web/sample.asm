; SAMPLE - fills the 80x25 colour text screen with a sample of the glyphs
; now in the character generator: all 256 codes in a framed 16x16 table,
; a row of line-drawing characters and a line of text. It writes straight
; into the text buffer at B800h and never sets a video mode, which would
; reload the BIOS font. After two vertical retraces, so that the screen has
; been shown, it creates READY.TXT for the page to see, and idles, so that
; no prompt overwrites the screen. Rows 22 and 23 come from LINES.DAT when
; there is one: the page writes them in the code page of the font.
;
; Where code C sits: row TABLE_ROW + C/16, column TABLE_COL + 2*(C%16).
; The browser tests read the same cells back from the screen.
        org     100h
        cpu     8086

TABLE_ROW       equ     4
TABLE_COL       equ     25
FRAME_TOP       equ     2
FRAME_BOTTOM    equ     20
FRAME_LEFT      equ     21
FRAME_RIGHT     equ     58
PLAIN           equ     07h             ; light grey on black
FRAME           equ     0Bh             ; light cyan
HEADING         equ     0Eh             ; yellow

        cld
        mov     ax, 0B800h
        mov     es, ax

        xor     di, di                  ; clear the screen
        mov     ax, PLAIN << 8 | ' '
        mov     cx, 80 * 25
        rep     stosw

        mov     ah, 01h                 ; hide the cursor
        mov     cx, 2000h
        int     10h

        ; The frame: double lines around the table.
        mov     ah, FRAME
        mov     di, (FRAME_TOP * 80 + FRAME_LEFT) * 2
        mov     bx, 0BBC9h              ; corners: left C9h, right BBh
        call    frame_row
        mov     dl, FRAME_BOTTOM - FRAME_TOP - 1
        mov     di, ((FRAME_TOP + 1) * 80 + FRAME_LEFT) * 2
.sides: mov     al, 0BAh
        mov     [es:di], ax
        mov     [es:di + (FRAME_RIGHT - FRAME_LEFT) * 2], ax
        add     di, 160
        dec     dl
        jnz     .sides
        mov     bx, 0BCC8h              ; corners: left C8h, right BCh
        call    frame_row

        ; Column headings 0-F above the table and row headings down its left.
        mov     ah, HEADING
        mov     di, ((TABLE_ROW - 1) * 80 + TABLE_COL) * 2
        xor     bx, bx
.cols:  mov     al, [hex + bx]
        stosw
        inc     di
        inc     di
        inc     bx
        cmp     bx, 16
        jne     .cols
        mov     di, (TABLE_ROW * 80 + TABLE_COL - 2) * 2
        xor     bx, bx
.rows:  mov     al, [hex + bx]
        mov     [es:di], ax
        add     di, 160
        inc     bx
        cmp     bx, 16
        jne     .rows

        ; The 256 codes, every one as a character, control codes too.
        mov     ah, PLAIN
        xor     al, al
        mov     di, (TABLE_ROW * 80 + TABLE_COL) * 2
.code:  stosw
        inc     di
        inc     di
        inc     al
        jz      .lines
        test    al, 0Fh
        jnz     .code
        add     di, 160 - 16 * 4
        jmp     .code

.lines: ; LINES.DAT, when the page gives it, holds rows 22 and 23 (80
        ; codes each) in the font's own code page; else the CP437 lines.
        mov     ax, 3D00h               ; open LINES.DAT to read
        mov     dx, lines_file
        int     21h
        jc      .builtin
        mov     bx, ax
        mov     ah, 3Fh                 ; read both rows
        mov     cx, 160
        mov     dx, buffer
        int     21h
        mov     si, ax                  ; bytes read, or an error code
        sbb     si, 0                   ; ... made unequal to 160 on error
        mov     ah, 3Eh
        int     21h
        cmp     si, 160
        jne     .builtin
        mov     si, buffer
        mov     di, 22 * 80 * 2
        mov     cx, 80
        mov     ah, FRAME
        call    put
        mov     cx, 80
        mov     ah, PLAIN
        call    put
        jmp     .title
.builtin:
        mov     si, line_drawing
        mov     di, (22 * 80 + (80 - line_drawing_len) / 2) * 2
        mov     cx, line_drawing_len
        mov     ah, FRAME
        call    put
        mov     si, text
        mov     di, (23 * 80 + (80 - text_len) / 2) * 2
        mov     cx, text_len
        mov     ah, PLAIN
        call    put
.title:
        mov     si, title
        mov     di, (0 * 80 + (80 - title_len) / 2) * 2
        mov     cx, title_len
        mov     ah, HEADING
        call    put

        mov     cx, 2                   ; let the adapter show the screen twice
        mov     dx, 3DAh                ; input status 1: bit 3 is vertical retrace
.sync:  in      al, dx
        test    al, 8
        jnz     .sync
.wait:  in      al, dx
        test    al, 8
        jz      .wait
        loop    .sync

        mov     ah, 3Ch                 ; create READY.TXT: the screen is done
        xor     cx, cx
        mov     dx, ready
        int     21h
        jc      idle
        mov     bx, ax
        mov     ah, 3Eh
        int     21h
idle:   sti
        hlt
        jmp     idle

; Writes a horizontal frame line at DI with corners BL (left) and BH
; (right) in attribute AH.
frame_row:
        mov     al, bl
        stosw
        mov     al, 0CDh
        mov     cx, FRAME_RIGHT - FRAME_LEFT - 1
        rep     stosw
        mov     al, bh
        stosw
        ret

; Writes CX characters from SI at DI in attribute AH.
put:    lodsb
        stosw
        loop    put
        ret

hex     db      "0123456789ABCDEF"
title   db      "GLYPHSET: the 256 codes of the font in the adapter"
title_len equ   $ - title
; Single-line boxes, shades, blocks and the double/single joins.
line_drawing:
        db      0DAh, 0C4h, 0C2h, 0C4h, 0BFh, ' ', 0C3h, 0C4h, 0C5h, 0C4h, 0B4h, ' '
        db      0C0h, 0C4h, 0C1h, 0C4h, 0D9h, ' ', 0B3h, ' ', 0D5h, 0CDh, 0D1h, 0CDh, 0B8h, ' '
        db      0D6h, 0C4h, 0D2h, 0C4h, 0B7h, ' ', 0CCh, 0CDh, 0CEh, 0CDh, 0B9h, ' '
        db      0B0h, 0B1h, 0B2h, 0DBh, ' ', 0DCh, 0DFh, 0DDh, 0DEh, ' ', 0FEh, 0F9h, 0FAh
line_drawing_len equ $ - line_drawing
text    db      "The quick brown fox jumps over the lazy dog. 0123456789 (!?) <=> [$%&*]"
text_len equ    $ - text
ready   db      "READY.TXT", 0
lines_file db   "LINES.DAT", 0
buffer:                                 ; 160 bytes past the end of the file
