// What the page (or node) gives the program beside WASI: the functions of the import module
// "symcheck". wait_for_input is the one that can wait; the build makes it resumable with
// Asyncify from the list in waiting_imports.txt, and the tests check that list against the
// imports the hosts implement as waiting.
#pragma once

#include <cstdint>

#define SYMCHECK_PAGE_IMPORT(name) __attribute__((import_module("symcheck"), import_name(name)))

namespace symcheck {

extern "C" {
// 1 when a page hosts the program and shows its screen, 0 under plain WASI.
SYMCHECK_PAGE_IMPORT("console_mode") std::int32_t page_console_mode();
// The screen's size the page asks for: columns in the low byte, rows in the next; 0 for the
// PC's 80 x 25.
SYMCHECK_PAGE_IMPORT("screen_size") std::int32_t page_screen_size();
// Hands the page what it has typed or pasted meanwhile (through the exports of keyboard.cpp)
// and, when there is nothing, waits until there is, or until the break key.
SYMCHECK_PAGE_IMPORT("wait_for_input") void page_wait_for_input();
// The same hand-over without the wait.
SYMCHECK_PAGE_IMPORT("poll_input") void page_poll_input();
// Hands the page the frame of video.cpp, which it draws once the program waits or ends.
SYMCHECK_PAGE_IMPORT("present") void page_present(const void* frame);
}

}  // namespace symcheck
