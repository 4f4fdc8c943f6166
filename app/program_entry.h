// The program's start routine.
#pragma once

namespace monitor {

// Opens the main window and runs the message loop until it is closed; gives the exit code, 0.
int program_entry();

}  // namespace monitor
