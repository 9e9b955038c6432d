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

# handlers_raise_1b_backwards(): interrupt 1Bh raised with the direction flag set, as it is while
# the run-time's backward copy runs. Gives the flags' direction bit (400h) as the interrupt's
# return left it; compiled code gets the flag clear again.
        .globl handlers_raise_1b_backwards
handlers_raise_1b_backwards:
        std
        int     $0x1B
        pushfw
        cld
        popw    %ax
        andl    $0x0400, %eax
        retl

# handlers_critical_error(ax, code, flags*, on_another_stack, backwards): what DOS does when a
# device fails inside the call made with AX: with DS its own, it pushes the caller's return frame
# and registers and raises interrupt 24h with the critical-error code in DI and AX its own (the
# flags of the error and the drive), so the failed function is known only from the caller's AX.
# DOS does so on the caller's own stack; with on_another_stack set, on a stack that is not the
# program's; with backwards set, with the direction flag set, which DOS's own string moves may
# leave. The handler's standard return comes back right behind the call, at 1 below, with AX
# and the flags as the handler left them; those are given back, the flags through the pointer.
# A handler that returned into DOS instead gives 0DEADh.
        .globl handlers_critical_error
handlers_critical_error:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movw    20(%esp), %ax
        movw    24(%esp), %di
        movw    36(%esp), %cx
        movw    %sp, saved_sp
        movw    %ss, saved_ss
        cmpw    $0, 32(%esp)
        je      2f
        movw    %cs, %bx
        addw    $0x1000, %bx            # 64 KB above the program: memory DOS gave it, not its stack
        movw    %bx, %ss
        movw    $0x1000, %sp
2:      jcxz    3f
        std
3:      pushfw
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
        movw    $0x3800, %ax            # as DOS gives it: AH the flags of the error, AL the drive
        pushw   $0x0040
        popw    %ds
        int     $0x24
        movw    %cs, %bx
        movw    %bx, %ds
        movw    $0xDEAD, %ax
1:      pushfw
        popw    %dx
        cld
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

# Raises interrupt 1Bh on a stack of this code's own, below the one of any earlier raise still in
# progress, with FS and DS a segment of its own, as a BIOS or a resident program that moved to
# its own stack would. Gives FS as the interrupt left it in AX; DS is left as it was set.
own_stack_raise:
        movw    %sp, %bx
        movw    %ss, %dx
        movw    %cs, %ax
        addw    $0x1000, %ax
        movw    %ax, %ss
        movw    %cs:service_sp, %sp
        subw    $service_stack_size, %cs:service_sp
        pushw   %dx
        pushw   %bx
        movw    %ax, %fs
        movw    %ax, %ds
        int     $0x1B
        movw    %fs, %ax
        popw    %bx
        popw    %dx
        addw    $service_stack_size, %cs:service_sp
        movw    %dx, %ss
        movw    %bx, %sp
        retw

# handlers_keyboard_service: a BIOS keyboard service, for interrupt 16h, that meets the Ctrl-Break
# key while it waits on a stack of its own, and comes back with FS as the interrupt left it in AX
# and DS not the caller's.
        .globl handlers_keyboard_service
handlers_keyboard_service:
        callw   own_stack_raise
        iret

# handlers_raise_1b_on_own_stack(): the same raise, called from compiled code outside any
# interrupt call of the program's, as a resident program's hardware interrupt might make it.
        .globl handlers_raise_1b_on_own_stack
handlers_raise_1b_on_own_stack:
        pushl   %ebx
        callw   own_stack_raise
        pushw   %ss
        popw    %ds
        popl    %ebx
        retl

        .set    service_stack_size, 0x100

# handlers_vector_service_keeps(number, offset, segment): calls real_mode_set_vector as compiled
# code calls it, with marks in the 32-bit registers that compiled code keeps across a call.
# Gives what came back changed, as bits: EBX 1, ESI 2, EDI 4, EBP 8, the direction flag 10h.
        .globl handlers_vector_service_keeps
handlers_vector_service_keeps:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movl    $0x12345678, %ebx
        movl    $0x23456789, %esi
        movl    $0x3456789A, %edi
        movl    $0x456789AB, %ebp
        pushl   28(%esp)
        pushl   28(%esp)
        pushl   28(%esp)
        calll   real_mode_set_vector
        addl    $12, %esp
        xorl    %eax, %eax
        cmpl    $0x12345678, %ebx
        je      1f
        orb     $0x01, %al
1:      cmpl    $0x23456789, %esi
        je      2f
        orb     $0x02, %al
2:      cmpl    $0x3456789A, %edi
        je      3f
        orb     $0x04, %al
3:      cmpl    $0x456789AB, %ebp
        je      4f
        orb     $0x08, %al
4:      pushfw
        popw    %dx
        testw   $0x0400, %dx
        jz      5f
        orb     $0x10, %al
        cld
5:      popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        retl

        .data
service_sp:
        .word   0x1000
saved_sp:
        .word   0
saved_ss:
        .word   0
