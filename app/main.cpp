// The program's entry point.
#include "app/program_entry.h"

int main() { return monitor::program_entry(); }
