// Reads a skin from its bytes: the whole, well-formed skin or a refusal, nothing in between.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/skinkit/skin.h"

namespace platform::skinkit {

inline constexpr uint8_t skin_magic[4] = {'M', 'S', 'K', 'N'};
inline constexpr uint8_t skin_version = 1;
inline constexpr std::size_t skin_header_size = 12;
// Far above any real skin (50 settings of at most 4 bytes), so a length beyond it is refused
// before a byte is read.
inline constexpr std::size_t skin_most_bytes = 1024;

// CRC-32 (the IEEE polynomial, as zlib computes it) of the bytes after the header.
uint32_t skin_checksum(std::span<const uint8_t> bytes);

// The bytes are only read during the call; the result holds no pointer into them.
std::optional<Skin> parse_skin(std::span<const uint8_t> bytes);

}  // namespace platform::skinkit
