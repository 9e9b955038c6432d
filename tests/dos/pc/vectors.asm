; VECTORS file: writes the interrupt vector table, 256 far pointers (offset, segment), to the
; file. Exit code 0, or 1 or 2 on failure.
        org     100h
        cpu     386

start:  call    take_file_name
        mov     ah, 3Ch                 ; create
        xor     cx, cx
        int     21h
        jc      .failed
        mov     bx, ax
        push    ds
        xor     ax, ax
        mov     ds, ax
        xor     dx, dx
        mov     cx, 256 * 4
        mov     ah, 40h
        int     21h
        pop     ds
        jc      .failed
        mov     ah, 3Eh
        int     21h
        mov     ax, 4C00h
        int     21h
.failed:
        mov     ax, 4C02h
        int     21h

%include "command_tail.inc"
