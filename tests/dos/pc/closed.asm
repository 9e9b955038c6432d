; CLOSED handle program [arguments]: runs the program as a child with one of this tool's
; standard handles (a digit, 0 to 4) closed, as a parent can start a program that COMMAND.COM
; cannot: the child finds that handle not open. The other handles are the tool's. Ends with the
; program's exit code; 1 when a word is missing, 3 when the handle is not a digit from 0 to 4,
; 4 when the program cannot be run, 5 when memory cannot be given back.
        org     100h
        cpu     386

last_standard_handle equ 4

start:  mov     sp, stack_top
        call    keep_own_memory
        call    take_file_name
        mov     bx, dx
        mov     bl, [bx]
        sub     bl, '0'
        cmp     bl, last_standard_handle
        ja      .not_a_handle
        xor     bh, bh
        mov     ah, 3Eh
        int     21h
        call    take_word
        push    dx
        call    take_child_tail
        pop     dx
        call    run_child
        jc      .not_run
        mov     ah, 4Ch
        int     21h
.not_a_handle:
        mov     ax, 4C03h
        int     21h
.not_run:
        mov     ax, 4C04h
        int     21h

dos_service:
        int     21h
        ret

%include "command_tail.inc"
%include "child.inc"

        align   2
        times   256 db 0
stack_top:
tool_end:
