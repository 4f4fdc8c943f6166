// The program's entry point: once the start routine is done, the process ends at once.
#include "app/program_entry.h"
#include "platform/corelib/system_ops.h"

int main() { platform::corelib::end_process(monitor::program_entry()); }
