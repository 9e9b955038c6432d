; CARELESS program [arguments]: runs the program as a child, with this tool's handles and the
; rest of its command tail, under a BIOS, DOS and resident programs careless in every way a 386
; allows: interrupts 10h, 16h and 21h each come back with the direction flag set, DS another
; segment, and the upper halves of EBX, ESI, EDI and EBP changed; function 4400h destroys AX, as
; some versions of DOS do. What the service gives in the other 16-bit registers and in the other
; flags is left as it gave it, and the caller's interrupt flag as it was. The vectors are given
; back after the program. Ends with the program's exit code; 1 when there is no program named,
; 4 when it cannot be run, 5 when memory is short.
        org     100h
        cpu     386

interrupt_flag  equ     0200h
direction_flag  equ     0400h
scratch_paragraphs equ  1000h           ; 64 KB, where the careless DS points
upper_half      equ     0A5A5h

        jmp     start

old_10:         dd      0
old_16:         dd      0
old_21:         dd      0
scratch:        dw      0
function_21:    dw      0

careless_10:
        pushf
        call    far [cs:old_10]
        jmp     careless_return
careless_16:
        pushf
        call    far [cs:old_16]
        jmp     careless_return
careless_21:
        mov     [cs:function_21], ax
        pushf
        call    far [cs:old_21]
; Function 4400h gives the device information in DX alone: AX comes back destroyed.
        pushf
        cmp     word [cs:function_21], 4400h
        jne     .ax_kept
        xor     ax, ax
.ax_kept:
        popf
; The flags the caller gets are the service's, with its own interrupt flag and DF set.
careless_return:
        push    bp
        mov     bp, sp
        push    ax
        pushf
        pop     ax
        and     ax, ~interrupt_flag
        or      ax, direction_flag
        and     word [bp + 6], interrupt_flag
        or      [bp + 6], ax
        pop     ax
        pop     bp
        ror     ebx, 16
        mov     bx, upper_half
        ror     ebx, 16
        ror     esi, 16
        mov     si, upper_half
        ror     esi, 16
        ror     edi, 16
        mov     di, upper_half
        ror     edi, 16
        ror     ebp, 16
        mov     bp, upper_half
        ror     ebp, 16
        mov     ds, [cs:scratch]
        iret

start:  mov     sp, stack_top
        call    keep_own_memory
        mov     ah, 48h
        mov     bx, scratch_paragraphs
        int     21h
        jc      .short
        mov     [scratch], ax
        call    take_file_name
        push    dx
        call    take_child_tail
        mov     ax, 3510h
        mov     di, old_10
        call    save_vector
        mov     ax, 3516h
        mov     di, old_16
        call    save_vector
        mov     ax, 3521h
        mov     di, old_21
        call    save_vector
        mov     ax, 2510h
        mov     dx, careless_10
        int     21h
        mov     ax, 2516h
        mov     dx, careless_16
        int     21h
        mov     ax, 2521h
        mov     dx, careless_21
        int     21h
        pop     dx
        call    run_child
        pushf
        push    ax
        push    ds
        mov     ax, 2510h
        lds     dx, [old_10]
        call    dos_service
        pop     ds
        push    ds
        mov     ax, 2516h
        lds     dx, [old_16]
        call    dos_service
        pop     ds
        push    ds
        mov     ax, 2521h
        lds     dx, [old_21]
        call    dos_service
        pop     ds
        pop     ax
        popf
        jc      .not_run
        mov     ah, 4Ch
        int     21h
.not_run:
        mov     ax, 4C04h
        int     21h
.short:
        mov     ax, 4C05h
        int     21h

; Function 35h with AX; the vector goes to DI.
save_vector:
        int     21h
        mov     [di], bx
        mov     [di + 2], es
        ret

; The tool's own calls of DOS, once the careless vectors are in, reach DOS itself.
dos_service:
        pushf
        call    far [cs:old_21]
        ret

%include "command_tail.inc"
%include "child.inc"

        align   2
        times   256 db 0
stack_top:
tool_end:
