; BREAKER: stays resident and makes one Ctrl-Break, as the PC's keyboard interrupt makes it, at
; the first timer tick that finds the keyboard buffer empty: the keys typed ahead have all been
; read and the program waits for the next one. Like the BIOS it empties the buffer, puts the key
; word 0000h in it and raises interrupt 1Bh, all from inside a hardware interrupt (the timer's
; 1Ch). Exit code 0.
        org     100h
        cpu     386

bda             equ     40h
buffer_head     equ     1Ah
buffer_tail     equ     1Ch
buffer_start    equ     80h
buffer_end      equ     82h

        jmp     install

armed:          db      1
old_1c:         dd      0

on_tick:
        cmp     byte [cs:armed], 0
        je      .chain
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
        jmp     far [cs:old_1c]

resident_end:

install:
        mov     ax, 351Ch
        int     21h
        mov     [old_1c], bx
        mov     [old_1c + 2], es
        mov     ax, 251Ch
        mov     dx, on_tick
        int     21h
        mov     dx, (resident_end - $$ + 100h + 15) / 16
        mov     ax, 3100h
        int     21h
