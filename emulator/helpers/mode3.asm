; MODE3 - sets video mode 3, which reloads the adapter's own font.
        org     100h
        mov     ax, 0003h
        int     10h
        mov     ax, 4C00h
        int     21h
