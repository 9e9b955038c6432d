// The console device: streams on the keyboard's line editor and the screen writer.
#pragma once

#include <cstdint>

#include "streams/text_stream.h"

namespace symcheck {

void console_start();
void bind_console(TextStream& stream);
std::uint16_t console_open(TextStream& stream);
std::uint16_t console_output(TextStream& stream);
std::uint16_t console_no_op(TextStream& stream);

}  // namespace symcheck
