// The kit's one export, for the programs that link the kit rather than load it.
#pragma once

#include <cstdint>

extern "C" int32_t kit_attach_skin(const void* skin, int32_t length, const char* text, int32_t,
                                   int32_t, int32_t);
