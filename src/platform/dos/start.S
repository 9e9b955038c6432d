# Start-up and the real-mode stubs of the DOS form. The compiler's code is 32-bit code running in
# real mode (it calls with CALLL and finds its arguments above a 4-byte return address); these
# stubs are plain 16-bit code that keeps to that convention. DS, ES and SS hold the program's one
# segment whenever compiled code runs.

        .code16

# Bytes of the interrupted stack that an entry stub copies: the words it pushed, the interrupt's
# frame and, above it, what the critical error's return needs (37 words in all).
        .set interrupted_words, 37
        .set interrupted_room, 76
# Bytes left below an interrupt call in progress for what the BIOS, DOS and resident programs
# push on the caller's stack before they move to their own.
        .set call_out_room, 256

        .section .text.start, "ax"
        .globl _start
# DOS enters a .COM with CS = DS = ES = SS = the program segment prefix. The checks before the
# first 32-bit instruction use 8086 instructions only. The DOS version comes first: the other
# refusals end through function 4Ch, which DOS 1 does not have.
_start:
        movb    $0x30, %ah              # DOS 1 gives AL = 0
        int     $0x21
        pushw   %cs                     # as after every interrupt call: DS and DF are the program's
        popw    %ds
        cld
        cmpb    $2, %al
        jb      no_dos_2
        pushfw
        popw    %bx                     # the flags as DOS left them
        movw    %bx, %ax
        andw    $0x0FFF, %ax
        pushw   %ax
        popfw
        pushfw
        popw    %ax
        andw    $0xF000, %ax
        cmpw    $0xF000, %ax
        je      no_386                  # an 8086 or 186 keeps flags bits 12 to 15 set
        movw    %bx, %ax
        orw     $0x7000, %ax
        pushw   %ax
        popfw
        pushfw
        popw    %ax
        testw   $0x7000, %ax
        jz      no_386                  # a 286 in real mode keeps bits 12 to 14 clear
        pushw   %bx
        popfw
        movw    0x0002, %ax             # the segment where the memory DOS gave the program ends
        movw    %cs, %dx
        subw    %dx, %ax
        cmpw    $__image_paragraphs, %ax
        jb      no_memory
        movw    %es, real_mode_psp_at_entry
        movl    $__stack_top, %esp
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb
        xorl    %ebp, %ebp
        pushl   $0                      # argv
        pushl   $0                      # argc
        calll   main
        movb    $0x4C, %ah              # main does not return; if it did, its code ends the run
        int     $0x21

no_dos_2:
        movw    $needs_dos_2, %dx
        movb    $0x09, %ah
        int     $0x21
        int     $0x20                   # the end of a DOS 1 program, with CS its prefix's segment

no_386:
        movw    $needs_386, %dx
        movw    $0x4C01, %bx
        jmp     refuse
no_memory:
        movw    $needs_memory, %dx
        movw    $0x4C08, %bx            # DOS's error 8: insufficient memory
refuse:
        movb    $0x09, %ah
        int     $0x21
        movw    %bx, %ax
        int     $0x21

needs_dos_2:
        .ascii  "SYMCHECK needs DOS 2.0 or later.\r\n$"
needs_386:
        .ascii  "SYMCHECK needs a 386 or later.\r\n$"
needs_memory:
        .ascii  "Not enough memory for SYMCHECK.\r\n$"

        .data
        .globl real_mode_psp_at_entry
real_mode_psp_at_entry:
        .word   0
# The stack pointer of the innermost interrupt call in progress, 0 when there is none. DOS or the
# BIOS may move to a stack of their own inside the call; what they push first lies just below.
call_out_sp:
        .word   0
# The entries that came on another stack and have not returned: while there is one, the top of
# the interrupt stack holds its frame.
interrupt_stack_users:
        .word   0

        .text

# Every call out of the program to an interrupt keeps in its own hands what the compiled code
# relies on, since a BIOS, DOS or a resident program may change it: the 32-bit registers that a
# call keeps, ES, DS (taken from SS, which the interrupt's return gives back) and the direction
# flag. CALL_OUT_SAVE pushes 20 bytes and records the call's stack pointer.
        .set call_out_saved, 20
        .macro CALL_OUT_SAVE
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        pushw   %es
        pushw   call_out_sp             # the call that this one is made inside, if any
        movw    %sp, call_out_sp
        .endm
# After the interrupt; DS is the program's again.
        .macro CALL_OUT_RESTORE
        popw    call_out_sp
        popw    %es
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        cld
        .endm

# real_mode_interrupt_NNh(Registers*): the structure holds AX, BX, CX, DX, SI, DI, BP, ES, flags.
        .macro INTERRUPT_CALL number
        .globl real_mode_interrupt_\number\()h
real_mode_interrupt_\number\()h:
        CALL_OUT_SAVE
        movl    call_out_saved+4(%esp), %esi
        movw    0(%si), %ax
        movw    2(%si), %bx
        movw    4(%si), %cx
        movw    6(%si), %dx
        movw    10(%si), %di
        movw    12(%si), %bp
        movw    8(%si), %si
        int     $0x\number
        pushfw
        pushw   %si
        pushw   %ss
        popw    %ds
        movl    call_out_saved+8(%esp), %esi
        popw    8(%si)
        popw    16(%si)
        movw    %ax, 0(%si)
        movw    %bx, 2(%si)
        movw    %cx, 4(%si)
        movw    %dx, 6(%si)
        movw    %di, 10(%si)
        movw    %bp, 12(%si)
        movw    %es, 14(%si)
        CALL_OUT_RESTORE
        retl
        .endm

        INTERRUPT_CALL 10
        INTERRUPT_CALL 16
        INTERRUPT_CALL 21

# real_mode_set_vector(number, offset, segment): function 25h with DS:DX.
        .globl real_mode_set_vector
real_mode_set_vector:
        CALL_OUT_SAVE
        movb    call_out_saved+4(%esp), %al
        movw    call_out_saved+8(%esp), %dx
        movw    call_out_saved+12(%esp), %ds
        movb    $0x25, %ah
        int     $0x21
        pushw   %ss
        popw    %ds
        CALL_OUT_RESTORE
        retl

# The entry stubs. Each pushes its number and joins the common entry, which saves every register,
# clears the direction flag (an interrupt may come in the middle of a backward copy, the program's
# or DOS's, and the frame's copy and compiled code need the flag clear; the interrupt's return
# gives it back), makes DS and ES the program's segment, moves to the program's own stack if the
# interrupt came on another one, copies the interrupted stack's words into a frame there and
# calls real_mode_interrupt_entry with it. When the handler returns, the words (as the handler
# may have rebuilt them) go back, the given number of bytes is dropped, and the stub returns
# through them. FS, which the handler's far accesses change, is kept beside the frame.
#
# An interrupt on another stack runs at the top of the interrupt stack, unless an earlier one
# is still in its handler there: that one left the program's stack only through an interrupt
# call, and the later one runs below that call, past what DOS or the BIOS pushed before they
# moved. With no such call in progress nothing below is known to be free, and the later
# interrupt is let go unhandled.
        .macro ENTRY_STUB number
        .globl real_mode_entry_\number\()h
real_mode_entry_\number\()h:
        pushw   $0x\number
        jmp     interrupt_entry
        .endm

        ENTRY_STUB 00
        ENTRY_STUB 1B
        ENTRY_STUB 23
        ENTRY_STUB 24
        ENTRY_STUB 3F

interrupt_entry:
        pushal
        pushw   %ds
        pushw   %es
        cld
        movw    %cs, %ax
        movw    %ax, %ds
        movw    %ax, %es
        movw    %ss, %dx
        movw    %sp, %bx
        cmpw    %ax, %dx
        je      on_program_stack
        movw    $interrupt_stack_top, %cx
        cmpw    $0, interrupt_stack_users
        je      1f
        movw    call_out_sp, %cx
        jcxz    let_go
        subw    $call_out_room, %cx
1:      incw    interrupt_stack_users
        movw    %ax, %ss
        movzwl  %cx, %esp
        jmp     2f
on_program_stack:
        movzwl  %sp, %esp
2:      pushl   %fs                     # four bytes: the frame stays on a 4-byte boundary
        pushw   %dx                     # the interrupted SS:SP, above the frame
        pushw   %bx
        subw    $interrupted_room, %sp
        movw    %sp, %di
        movw    %bx, %si
        movw    $interrupted_words, %cx
        movw    %dx, %ds
        rep movsw
        movw    %ax, %ds
        movzwl  %sp, %eax
        pushl   %eax
        calll   real_mode_interrupt_entry
        addl    $4, %esp
        movw    %sp, %si
        movw    interrupted_room(%esp), %di
        movw    interrupted_room+2(%esp), %dx
        movw    %dx, %es
        movw    $interrupted_words, %cx
        rep movsw
        movw    interrupted_room(%esp), %bx
        addw    %ax, %bx
        movw    interrupted_room+4(%esp), %fs
        movw    %cs, %cx
        cmpw    %cx, %dx
        je      3f
        decw    interrupt_stack_users
3:      movw    %dx, %ss
        movw    %bx, %sp
let_go:
        popw    %es
        popw    %ds
        popal
        addw    $2, %sp
        iret

# The stand-ins that dos_get_vector gives for vectors that are not the program's, one per
# interrupt number, two bytes apart. Only their addresses are used.
        .globl real_mode_vector_stand_ins
real_mode_vector_stand_ins:
        .rept   256
        retl
        .endr

# memcpy, memmove and memset, which the compiler may call for copies and fills. Every object lies
# in the program's segment, so the 16-bit string instructions reach all of it.
        .globl memcpy
        .globl memmove
memcpy:
memmove:
        pushl   %edi
        pushl   %esi
        movl    12(%esp), %edi
        movl    16(%esp), %esi
        movl    20(%esp), %ecx
        movl    %edi, %eax
        cmpw    %si, %di
        jbe     1f
        addw    %cx, %si                # overlapping with the destination above: backwards
        addw    %cx, %di
        decw    %si
        decw    %di
        std
1:      rep movsb
        cld
        popl    %esi
        popl    %edi
        retl

        .globl memset
memset:
        pushl   %edi
        movl    8(%esp), %edi
        movb    12(%esp), %al
        movl    16(%esp), %ecx
        pushl   %edi
        rep stosb
        popl    %eax
        popl    %edi
        retl

        .bss
        .balign 4
        .skip   2048
interrupt_stack_top:
