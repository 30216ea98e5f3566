; SCREEN DUMP SAMPLE [TEXT ...] - puts a sample on the text screen and
; writes to DUMP what the adapter then holds. A helper of ./try.
;
; SAMPLE is a screen image of 80 x 25 cells (character, attribute) that is
; copied to B800:0000 as it is; each TEXT file is then written from the top
; left corner through the BIOS teletype, so that CR and LF act as on the
; screen (bells are left out). No mode is set: that would reload the
; adapter's own font.
;
; DUMP holds, in this order:
;   16 bytes  header: "GSCR", adapter (1 VGA, 0 EGA), BIOS mode, columns,
;             rows - 1, character height (all from the BIOS data area), then
;             VGA only (zero on an EGA, whose registers cannot be read back):
;             sequencer clocking mode, attribute mode control, colour
;             select, CRTC maximum scan line, character map select, DAC
;             mask, and one zero byte
;   4000      the text buffer B800:0000 (80 x 25 cells)
;   8192      plane 2: character generator block 0, 256 slots of 32 bytes
;   17        VGA: the 16 palette registers and the overscan (INT 10h 1009h)
;   768       VGA: the 256 DAC registers, red, green, blue (INT 10h 1017h)
        org     100h
        cpu     8086

        call    split_tail
        cmp     word [words_count], 2
        jb      fail

        mov     dx, [words + 2]         ; the sample screen image
        mov     ax, 3D00h
        int     21h
        jc      fail
        mov     bx, ax
        mov     ah, 3Fh
        mov     cx, 4000
        mov     dx, text_buffer
        int     21h
        jc      fail
        cmp     ax, 4000
        jne     fail
        mov     ah, 3Eh
        int     21h
        mov     ax, 0B800h
        mov     es, ax
        xor     di, di
        mov     si, text_buffer
        mov     cx, 2000
        cld
        rep     movsw
        push    cs
        pop     es

        mov     ah, 02h                 ; cursor to the top left corner
        xor     bx, bx
        xor     dx, dx
        int     10h
        mov     bp, 4                   ; the text files
.text:  mov     ax, bp
        shr     ax, 1
        cmp     ax, [words_count]
        jae     .dump
        mov     dx, [words + bp]
        call    show_file
        add     bp, 2
        jmp     .text

.dump:  call    read_back
        mov     dx, [words]
        mov     ah, 3Ch
        xor     cx, cx
        int     21h
        jc      fail
        mov     [handle], ax
        mov     bx, ax
        mov     ah, 40h
        mov     cx, dump_end - dump
        mov     dx, dump
        int     21h
        jc      fail
        cmp     ax, dump_end - dump
        jne     fail
        jmp     close_and_exit

; Writes the file named at DX to the screen through the teletype.
show_file:
        mov     ax, 3D00h
        int     21h
        jc      fail
        mov     [handle], ax
.chunk: mov     ah, 3Fh
        mov     bx, [handle]
        mov     cx, 256
        mov     dx, chunk
        int     21h
        jc      fail
        mov     cx, ax
        jcxz    .end
        mov     si, chunk
.char:  lodsb
        cmp     al, 07h
        je      .next
        mov     ah, 0Eh
        xor     bx, bx
        push    si
        push    cx
        int     10h
        pop     cx
        pop     si
.next:  loop    .char
        jmp     .chunk
.end:   mov     ah, 3Eh
        mov     bx, [handle]
        int     21h
        ret

; Fills the dump from the BIOS data area, the adapter and the video BIOS.
read_back:
        push    ds
        mov     ax, 40h
        mov     ds, ax
        mov     al, [49h]
        mov     ah, [4Ah]
        mov     bl, [84h]
        mov     bh, [85h]
        pop     ds
        mov     [header + 5], ax
        mov     [header + 7], bx

        mov     ax, 1A00h               ; display combination: only a VGA answers
        int     10h
        cmp     al, 1Ah
        jne     .text
        cmp     bl, 7
        jb      .text
        cmp     bl, 8
        ja      .text
        mov     byte [header + 4], 1
        call    read_vga_registers
        mov     ax, 1009h
        mov     dx, palette
        int     10h
        mov     ax, 1017h
        xor     bx, bx
        mov     cx, 256
        mov     dx, dac
        int     10h

.text:  push    ds
        mov     ax, 0B800h
        mov     ds, ax
        xor     si, si
        mov     di, text_buffer
        mov     cx, 2000
        cld
        rep     movsw
        pop     ds

        mov     di, plane2
        call    read_plane2
        ret

; The VGA registers that decide how text is drawn.
read_vga_registers:
        cli
        mov     dx, 3C4h
        mov     al, 1
        out     dx, al
        inc     dx
        in      al, dx
        mov     [header + 9], al
        mov     dx, 3C4h
        mov     al, 3
        out     dx, al
        inc     dx
        in      al, dx
        mov     [header + 13], al
        mov     dx, 3D4h
        mov     al, 9
        out     dx, al
        inc     dx
        in      al, dx
        mov     [header + 12], al
        mov     dx, 3C6h
        in      al, dx
        mov     [header + 14], al
        mov     al, 30h                 ; mode control; bit 5 keeps the screen on
        call    read_attribute
        mov     [header + 10], al
        mov     al, 34h                 ; colour select
        call    read_attribute
        mov     [header + 11], al
        sti
        ret

read_attribute:
        mov     ah, al
        mov     dx, 3DAh                ; the index/data flip-flop to index
        in      al, dx
        mov     dx, 3C0h
        mov     al, ah
        out     dx, al
        inc     dx
        in      al, dx
        push    ax
        mov     dx, 3DAh
        in      al, dx
        pop     ax
        ret

; Splits the command tail into words, each zero-terminated in place.
split_tail:
        mov     si, 81h
        mov     di, words
.skip:  lodsb
        cmp     al, ' '
        je      .skip
        cmp     al, 0Dh
        je      .done
        cmp     word [words_count], 8
        je      .done
        lea     dx, [si - 1]
        mov     [di], dx
        add     di, 2
        inc     word [words_count]
.word:  lodsb
        cmp     al, ' '
        je      .cut
        cmp     al, 0Dh
        jne     .word
        mov     byte [si - 1], 0
        ret
.cut:   mov     byte [si - 1], 0
        jmp     .skip
.done:  ret

%include "helper.inc"
%include "plane2.inc"

words_count dw  0
words   times 8 dw 0
dump:
header  db      "GSCR"
        times 12 db 0
text_buffer times 4000 db 0
plane2  times 8192 db 0
palette times 17 db 0
dac     times 768 db 0
dump_end:
chunk:
