; KEYS file: puts the key words of the file (two bytes each: character code, then scan code)
; into the BIOS keyboard buffer, as if they had been typed ahead. The PC's buffer holds 15 keys;
; the first KEYS stays resident with room for many more and points the BIOS data area's buffer
; start and end at it, so that a whole session can be typed ahead; a later one fills that buffer.
; Exit code 0, or 1 to 3 on failure.
        org     100h
        cpu     386

bda             equ     40h
buffer_head     equ     1Ah
buffer_tail     equ     1Ch
buffer_start    equ     80h
buffer_end      equ     82h
key_room        equ     2048            ; bytes: 1024 keys

start:  call    take_file_name
        mov     ax, 3D00h               ; open for reading
        int     21h
        jc      .no_file
        mov     bx, ax
        mov     ah, 3Fh
        mov     cx, key_room
        mov     dx, keys
        int     21h
        jc      .no_file
        mov     [count], ax
        mov     ah, 3Eh
        int     21h
        ; A buffer of an earlier KEYS is filled with these keys.
        push    es
        mov     ax, bda
        mov     es, ax
        mov     di, [es:buffer_start]
        mov     ax, [es:buffer_end]
        sub     ax, di
        cmp     ax, key_room + 2
        jne     .own_buffer
        cld
        cli
        mov     [es:buffer_head], di
        mov     si, keys
        mov     cx, [count]
        rep movsb
        mov     [es:buffer_tail], di
        sti
        pop     es
        mov     ax, 4C00h
        int     21h
.own_buffer:
        pop     es
        ; The buffer's offsets count from segment 40h and must stay within its 64 KB.
        mov     ax, cs
        cmp     ax, 0F00h
        jae     .too_high
        sub     ax, bda
        shl     ax, 4
        add     ax, keys
        mov     bx, ax
        add     bx, key_room + 2        ; one free slot: a full ring has tail + 2 == head
        push    es
        mov     cx, bda
        mov     es, cx
        cli
        mov     [es:buffer_start], ax
        mov     [es:buffer_end], bx
        mov     [es:buffer_head], ax
        add     ax, [count]
        mov     [es:buffer_tail], ax
        sti
        pop     es
        mov     dx, (resident_end - $$ + 100h + 15) / 16
        mov     ax, 3100h               ; stay resident, exit code 0
        int     21h
.no_file:
        mov     ax, 4C02h
        int     21h
.too_high:
        mov     ax, 4C03h
        int     21h

%include "command_tail.inc"

count:  dw      0
        align   2
keys:   times key_room + 2 db 0
resident_end:
