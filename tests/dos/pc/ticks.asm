; TICKS: waits, with interrupts enabled, until the timer has ticked twice (a tenth of a second or
; so), so that whatever the timer's interrupt does in that time is done before the next command
; runs. Exit code 0.
        org     100h
        cpu     386

bda             equ     40h
tick_count      equ     6Ch

start:  mov     ax, bda
        mov     es, ax
        mov     cx, 2
        sti
.tick:  mov     ax, [es:tick_count]
.wait:  cmp     ax, [es:tick_count]
        je      .wait
        loop    .tick
        mov     ax, 4C00h
        int     21h
