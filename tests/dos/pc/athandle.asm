; ATHANDLE file offset program: runs the program with its standard output (handle 1) a handle
; into the existing file at the given byte offset (decimal), as a parent can hand one over: the
; file is neither cut nor extended before the program writes. Standard input and the rest are
; this tool's. Ends with the program's exit code; 1 when a word is missing, 2 when the file
; cannot be opened, 4 when the program cannot be run, 5 when memory cannot be given back.
        org     100h
        cpu     386

start:  mov     sp, stack_top
        call    keep_own_memory
        call    take_file_name
        mov     ax, 3D02h               ; open for reading and writing
        int     21h
        jc      .no_file
        mov     [file], ax
        xor     di, di                  ; the offset
.skip:  lodsb
        cmp     al, ' '
        je      .skip
.digit: cmp     al, '0'
        jb      .number_read
        cmp     al, '9'
        ja      .number_read
        sub     al, '0'
        movzx   ax, al
        imul    di, di, 10
        add     di, ax
        lodsb
        jmp     .digit
.number_read:
        mov     ax, 4200h               ; seek from the start
        mov     bx, [file]
        xor     cx, cx
        mov     dx, di
        int     21h
        mov     ah, 46h                 ; handle 1 made a second handle of the file
        mov     bx, [file]
        mov     cx, 1
        int     21h
        mov     ah, 3Eh
        mov     bx, [file]
        int     21h
        call    take_word
        call    run_child
        jc      .not_run
        mov     ah, 4Ch
        int     21h
.no_file:
        mov     ax, 4C02h
        int     21h
.not_run:
        mov     ax, 4C04h
        int     21h

dos_service:
        int     21h
        ret

%include "command_tail.inc"
%include "child.inc"

file:   dw      0
        align   2
        times   256 db 0
stack_top:
tool_end:
