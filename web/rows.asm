; ROWS - sets the text mode's character height before GLYPHSET runs, so
; that the screen shows a font's 8x14 or 8x8 as DOS shows it. "ROWS 14"
; loads the BIOS's 8x14 into block 0 (INT 10h AX=1111h) and "ROWS 8" its
; 8x8 (AX=1112h); either sets the height and the rows that fill the screen:
; 28 or 50 on a VGA, 25 or 43 on an EGA. GLYPHSET's load (AX=1100h) keeps
; the height and the rows, so the screen then shows lines 0-13 or 0-7 of
; each glyph it loads.
        org     100h
        cpu     8086

        mov     ax, 1112h
        cmp     byte [82h], '8'         ; the command tail: " 8" or " 14"
        je      .set
        mov     ax, 1111h
.set:   xor     bl, bl
        int     10h
        mov     ax, 4C00h
        int     21h
