; HOG paragraphs: stays resident holding all free conventional memory but the given number of
; paragraphs (decimal), so that the next program is loaded into that little. Exit code 0, or 1
; when there is less memory than that.
        org     100h
        cpu     8086

start:  mov     si, 81h
        xor     cx, cx                  ; the number
.digit: lodsb
        cmp     al, ' '
        je      .digit
        cmp     al, '0'
        jb      .parsed
        cmp     al, '9'
        ja      .parsed
        sub     al, '0'
        cbw
        xchg    ax, cx
        mov     dx, 10
        mul     dx
        add     cx, ax
        jmp     .digit
.parsed:
        mov     ah, 4Ah                 ; keep only this program's own paragraphs
        mov     bx, resident_paragraphs
        int     21h
        mov     ah, 48h                 ; ask for everything: fails with the largest block in BX
        mov     bx, 0FFFFh
        int     21h
        sub     bx, cx
        jbe     .too_little
        sub     bx, 1                   ; the arena header of the block that is left
        jbe     .too_little
        mov     ah, 48h
        int     21h
        jc      .too_little
        mov     dx, resident_paragraphs
        mov     ax, 3100h
        int     21h
.too_little:
        mov     ax, 4C01h
        int     21h

resident_end:
resident_paragraphs equ (resident_end - $$ + 100h + 15) / 16
