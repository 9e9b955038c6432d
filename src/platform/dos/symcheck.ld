/* The layout of the .COM image: one segment, loaded by DOS at offset 100h behind the program
   segment prefix. The file holds code and initialised data; the zeroed data, the system's state
   and the 16 KB stack follow in memory. */
OUTPUT_FORMAT(binary)
ENTRY(_start)

SECTIONS
{
  . = 0x100;
  .text : {
    *(.text.start)
    *(.text .text.*)
  }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
  __image_end = .;

  .bss __image_end (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    __bss_end = .;
  }
  symcheck_state __bss_end (NOLOAD) : {
    __start_symcheck_state = .;
    *(symcheck_state)
    __stop_symcheck_state = .;
  }
  .stack ALIGN(__stop_symcheck_state, 16) (NOLOAD) : {
    __stack_bottom = .;
    . += 16384;
    __stack_top = .;
  }

  /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) }
}

/* The memory the program needs from its program segment prefix up, in paragraphs. */
__image_paragraphs = (__stack_top + 15) / 16;

/* Constructors would need a run-time of their own to be called; the system has none. */
ASSERT(SIZEOF(.init_array) == 0, "static constructors are not run")
ASSERT(__stack_top <= 0x10000, "the image and its stack must fit in one 64 KB segment")
