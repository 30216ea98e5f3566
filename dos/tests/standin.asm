; STANDIN - a stand-in for a resident font service, for the DOSBox suite.
; Stays resident on INT 10h. While its answer mode is not 'O' it answers
; AX=AFAFh, AF00h and AFAAh, recording the registers of each call and
; copying the 4,096 bytes that DS:BX addresses at the hand-over. It can also
; make AH=1Bh report a static functionality table that lists no mode
; 10h-13h, as some VGA BIOSes do. Controlled through INT 10h:
;   AX=AFC0h BL=mode BH=table                   sets the answers
;       BH=1 empty table; BH=2 empty table, and AX=1A00h answers 0Ch (MCGA)
;   AX=AFD0h                                    ES:BX = the record
; Modes: O off, A active, N not activated, C carry set on every answer,
;        V other registers returned, W answers 12FFh then FFFEh in AX.
        org     100h
        cpu     8086
        jmp     install

old10   dd      0
mode    db      'O'
empty   db      0
table   times 16 db 0                   ; byte 2 = 0: no mode 10h-13h
record:                                 ; 3 calls x AX BX CX DX SI DI BP DS ES
calls   times 27 dw 0
font    times 4096 db 0

handler:
        cmp     ax, 1A00h
        je      combination
        cmp     ah, 1Bh
        je      state
        cmp     ah, 0AFh
        je      service
chain:  jmp     far [cs:old10]

combination:
        cmp     byte [cs:empty], 2
        jne     chain
        mov     al, 1Ah
        mov     bx, 000Ch
        iret

state:  cmp     byte [cs:empty], 0
        je      chain
        pushf
        call    far [cs:old10]
        cmp     al, 1Bh
        jne     .done
        mov     word [es:di], table
        mov     [es:di+2], cs
.done:  iret

service:
        cmp     al, 0C0h
        jne     .dump
        mov     [cs:mode], bl
        mov     [cs:empty], bh
        iret
.dump:  cmp     al, 0D0h
        jne     .call
        push    cs
        pop     es
        mov     bx, record
        iret
.call:  cmp     byte [cs:mode], 'O'
        je      chain
        push    bp
        mov     bp, calls
        cmp     al, 0AFh
        je      .slot
        add     bp, 18
        cmp     al, 00h
        je      .slot
        add     bp, 18
        cmp     al, 0AAh
        je      .slot
        pop     bp
        iret
.slot:  mov     [cs:bp], ax
        mov     [cs:bp+2], bx
        mov     [cs:bp+4], cx
        mov     [cs:bp+6], dx
        mov     [cs:bp+8], si
        mov     [cs:bp+10], di
        pop     word [cs:bp+12]         ; the caller's BP
        push    word [cs:bp+12]
        mov     [cs:bp+14], ds
        mov     [cs:bp+16], es
        pop     bp

        cmp     ax, 0AF00h
        jne     .answer
        push    cx
        push    si
        push    di
        push    es
        push    cs
        pop     es
        mov     si, bx
        mov     di, font
        mov     cx, 4096
        cld
        rep     movsb
        pop     es
        pop     di
        pop     si
        pop     cx

.answer:                                ; AH stays as it came: only AL is the answer
        cmp     byte [cs:mode], 'N'
        jne     .notn
        cmp     al, 0AAh
        je      .no
        jmp     .yes
.notn:  cmp     byte [cs:mode], 'W'
        jne     .notw
        cmp     al, 0AAh
        je      .fffe
        mov     ax, 12FFh
        iret
.fffe:  mov     ax, 0FFFEh
        iret
.notw:  cmp     byte [cs:mode], 'V'
        jne     .notv
        cmp     al, 0AFh
        jne     .v2
        mov     cx, 1111h
        mov     dx, 2222h
        mov     si, 3333h
        mov     di, 4444h
        jmp     .yes
.v2:    cmp     al, 00h
        jne     .yes
        mov     bx, 5555h
        mov     cx, 6666h
        mov     dx, 7777h
        mov     si, 8888h
        mov     di, 9999h
        jmp     .yes
.notv:  cmp     byte [cs:mode], 'C'
        jne     .yes
        mov     al, 0FFh
        sti
        stc
        retf    2
.yes:   mov     al, 0FFh
        iret
.no:    mov     al, 00h
        iret

install:
        mov     ax, 3510h
        int     21h
        mov     [old10], bx
        mov     [old10+2], es
        mov     dx, handler
        mov     ax, 2510h
        int     21h
        mov     dx, install + 15
        mov     cl, 4
        shr     dx, cl
        mov     ax, 3100h
        int     21h
