; KEYLEFT: takes the keys that wait in the keyboard buffer, through the BIOS, and ends with their
; count as its exit code: what the program before it left untaken.
        org     100h
        cpu     386

start:  xor     cx, cx
.next:  mov     ah, 01h                 ; a key waiting?
        int     16h
        jz      .done
        xor     ah, ah                  ; take it
        int     16h
        inc     cx
        jmp     .next
.done:  mov     al, cl
        mov     ah, 4Ch
        int     21h
