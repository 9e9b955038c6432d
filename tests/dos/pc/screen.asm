; SCREEN file: writes the text screen to the file: its columns and rows (a byte each, from the
; BIOS data area), the cells (character, attribute) of B800:0000, or of B000:0000 in mode 7, then
; the cursor word of page 0 (column, row) and the video mode. Exit code 0, or 1 or 2 on failure.
        org     100h
        cpu     386

bda             equ     40h

start:  call    take_file_name
        mov     ah, 3Ch                 ; create
        xor     cx, cx
        int     21h
        jc      .failed
        mov     bx, ax
        push    es
        mov     ax, bda
        mov     es, ax
        mov     al, [es:4Ah]            ; columns
        mov     [size], al
        mov     al, [es:84h]            ; rows less one, on an EGA or VGA; 0 before them
        inc     al
        cmp     al, 1
        jne     .rows_known
        mov     al, 25
.rows_known:
        mov     [size + 1], al
        mov     ax, [es:50h]
        mov     [tail], ax
        mov     al, [es:49h]
        mov     [tail + 2], al
        pop     es
        mov     ah, 40h
        mov     cx, 2
        mov     dx, size
        int     21h
        jc      .failed
        mov     al, [size]
        mul     byte [size + 1]
        shl     ax, 1
        mov     cx, ax                  ; bytes of cells
        mov     dx, 0B800h
        cmp     byte [tail + 2], 7
        jne     .colour
        mov     dx, 0B000h
.colour:
        push    ds
        mov     ds, dx
        xor     dx, dx
        mov     ah, 40h
        int     21h
        pop     ds
        jc      .failed
        mov     ah, 40h
        mov     cx, 3
        mov     dx, tail
        int     21h
        jc      .failed
        mov     ah, 3Eh
        int     21h
        mov     ax, 4C00h
        int     21h
.failed:
        mov     ax, 4C02h
        int     21h

%include "command_tail.inc"

size:   times 2 db 0
tail:   times 3 db 0
