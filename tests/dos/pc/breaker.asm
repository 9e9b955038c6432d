; BREAKER: stays resident and makes one Ctrl-Break, as the PC's keyboard interrupt makes it, the
; first time a program asks interrupt 16h for a key (function 00h or 10h) with the keyboard buffer
; empty: the keys typed ahead have all been read and the program waits for the next one. Like
; the keyboard interrupt arriving during that wait, it empties the buffer, puts the key word 0000h
; in it and raises interrupt 1Bh; then the BIOS's service goes on and gives that key word. The
; moment is the program's own, never a timer's. Exit code 0.
        org     100h
        cpu     386

bda             equ     40h
buffer_head     equ     1Ah
buffer_tail     equ     1Ch
buffer_start    equ     80h

        jmp     install

armed:          db      1
old_16:         dd      0

on_keyboard_service:
        cmp     byte [cs:armed], 0
        je      .chain
        cmp     ah, 00h
        je      .read
        cmp     ah, 10h
        jne     .chain
.read:
        push    ax
        push    bx
        push    es
        mov     ax, bda
        mov     es, ax
        mov     ax, [es:buffer_head]
        cmp     ax, [es:buffer_tail]
        jne     .not_yet
        mov     byte [cs:armed], 0
        mov     bx, [es:buffer_start]
        mov     [es:buffer_head], bx
        mov     word [es:bx], 0
        add     bx, 2
        mov     [es:buffer_tail], bx
        int     1Bh
.not_yet:
        pop     es
        pop     bx
        pop     ax
.chain:
        jmp     far [cs:old_16]

resident_end:

install:
        mov     ax, 3516h
        int     21h
        mov     [old_16], bx
        mov     [old_16 + 2], es
        mov     ax, 2516h
        mov     dx, on_keyboard_service
        int     21h
        mov     dx, (resident_end - $$ + 100h + 15) / 16
        mov     ax, 3100h
        int     21h
