// Start: open the main window, run the loop until it is closed, end with exit code 0.
#include "app/program_entry.h"

#include "app/main_window_definition.h"
#include "platform/ui/window.h"
#include "platform/wininet/wininet.h"

namespace monitor {

int program_entry() {
  platform::ui::Application application;
  platform::ui::Window window(main_window_definition());
  // While the user looks at the window, so that the first click finds the store read.
  platform::wininet::start_reading_trust_store();
  platform::ui::run_message_loop(window);
  return 0;
}

}  // namespace monitor
