; VIDMODE 40 | 50: sets the text screen a program then finds: 40 columns (mode 1), or 80 columns
; of 50 rows (mode 3 with the 8 x 8 font of an EGA or VGA). Exit code 0, or 1 for another word.
        org     100h
        cpu     386

start:  mov     si, 81h
.skip:  lodsb
        cmp     al, ' '
        je      .skip
        cmp     al, '4'
        je      .forty
        cmp     al, '5'
        je      .fifty
        mov     ax, 4C01h
        int     21h
.forty: mov     ax, 0001h
        int     10h
        jmp     .done
.fifty: mov     ax, 0003h
        int     10h
        mov     ax, 1112h               ; the 8 x 8 font into block 0: 50 rows on a VGA
        xor     bl, bl
        int     10h
.done:  mov     ax, 4C00h
        int     21h
