; SETERR - ends with status 9, which GLYPHSET never gives. The memory sweep
; runs it just before GLYPHSET: when DOS cannot load GLYPHSET at all, the
; status stays 9, so such a run is told apart from one that ended silently.
        org     100h
        cpu     8086
        mov     ax, 4C09h
        int     21h
