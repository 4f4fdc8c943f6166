// The files the program carries, embedded at build time: the kit's library file and the skins.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace monitor {

inline constexpr int32_t carried_skin_count = 33;

// The bytes of the kit's library file as built.
std::string_view kit_library_file();

// Skin k + 1 is element k, in the kit's own format.
std::span<const std::string_view> carried_skins();

}  // namespace monitor
