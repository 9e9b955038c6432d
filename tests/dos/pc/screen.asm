; SCREEN file: writes the text screen to the file: the 80 x 25 cells (character, attribute) of
; B800:0000, or of B000:0000 in mode 7, then the BIOS data area's cursor word of page 0 (column,
; row) and the video mode. Exit code 0, or 1 or 2 on failure.
        org     100h
        cpu     386

start:  call    take_file_name
        mov     ah, 3Ch                 ; create
        xor     cx, cx
        int     21h
        jc      .failed
        mov     bx, ax
        push    es
        mov     ax, 40h
        mov     es, ax
        mov     cx, 0B800h
        cmp     byte [es:49h], 7
        jne     .colour
        mov     cx, 0B000h
.colour:
        pop     es
        push    ds
        mov     ds, cx
        xor     dx, dx
        mov     cx, 80 * 25 * 2
        mov     ah, 40h
        int     21h
        pop     ds
        jc      .failed
        push    es
        mov     ax, 40h
        mov     es, ax
        mov     ax, [es:50h]
        mov     [tail], ax
        mov     al, [es:49h]
        mov     [tail + 2], al
        pop     es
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

tail:   times 3 db 0
