# Real interrupts for the run-time's handlers, raised the way the machine and DOS raise them.

        .code16
        .text

# A divide fault: 1 / 0. On a 386 the fault's place is the divide instruction itself.
        .globl handlers_divide_fault
        .globl handlers_divide_instruction
handlers_divide_fault:
        xorw    %cx, %cx
        movw    $1, %ax
        xorw    %dx, %dx
handlers_divide_instruction:
        divw    %cx
        retl

# Interrupt 3Fh with a far return location below its frame, as an overlay call leaves one.
        .globl handlers_raise_3f
        .globl handlers_after_3f
handlers_raise_3f:
        pushw   %cs
        pushw   $handlers_after_3f
        int     $0x3F
handlers_after_3f:
        addw    $4, %sp
        retl

        .globl handlers_raise_1b
handlers_raise_1b:
        int     $0x1B
        retl

        .globl handlers_raise_23
handlers_raise_23:
        int     $0x23
        retl

# handlers_critical_error(ax, code, flags*): what DOS does when a device fails inside the call
# made with AX: on a stack that is not the program's and with DS its own, it pushes the caller's
# return frame and registers and raises interrupt 24h with the critical-error code in DI. The
# handler's standard return comes back right behind the call, at 1 below, with AX and the flags
# as the handler left them; those are given back, the flags through the pointer. A handler that
# returned into DOS instead gives 0DEADh.
        .globl handlers_critical_error
handlers_critical_error:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movw    20(%esp), %ax
        movw    24(%esp), %di
        movw    %sp, saved_sp
        movw    %ss, saved_ss
        movw    %cs, %bx
        addw    $0x1000, %bx            # 64 KB above the program: memory DOS gave it, not its stack
        movw    %bx, %ss
        movw    $0x1000, %sp
        pushfw
        pushw   %cs
        pushw   $1f
        pushw   %es
        pushw   %ds
        pushw   %bp
        pushw   %di
        pushw   %si
        pushw   %dx
        pushw   %cx
        pushw   %bx
        pushw   %ax
        pushw   $0x0040
        popw    %ds
        int     $0x24
        movw    %cs, %bx
        movw    %bx, %ds
        movw    $0xDEAD, %ax
1:      pushfw
        popw    %dx
        movw    %cs:saved_ss, %bx
        movw    %bx, %ss
        movw    %cs:saved_sp, %sp
        movl    28(%esp), %esi
        movw    %dx, (%si)
        movzwl  %ax, %eax
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        retl

        .data
saved_sp:
        .word   0
saved_ss:
        .word   0
