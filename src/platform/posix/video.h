// The host display: the display model, brought to the terminal by the presenter at flush points.
#pragma once

namespace symcheck {

// Sets up the display model; in console mode at the terminal's size, with the presenter on.
void posix_display_start();
// A flush point: brings the terminal up to date with the model.
void posix_display_flush();

}  // namespace symcheck
