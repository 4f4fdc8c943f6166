// Reads a skin from its bytes, checking the header, the checksum and every setting.
#include "platform/skinkit/skin_parser.h"

#include <algorithm>
#include <array>

namespace platform::skinkit {
namespace {

// Entry n is the remainder of the single byte n after eight shifts, lowest bit first. For n = 128,
// seven plain shifts leave 1 and the eighth step gives 0xEDB88320.
std::array<uint32_t, 256> crc_table() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// Low byte first: 0x0C, 0x01 reads as 0x010C = 268. The caller must know that both bytes exist.
uint16_t read_u16(std::span<const uint8_t> bytes, std::size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t read_u32(std::span<const uint8_t> bytes, std::size_t at) {
  // Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 as an int
  // would reach the sign bit.
  return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<uint32_t>(bytes[at + 2]) << 16) |
         (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

std::size_t value_size(Kind kind) { return kind == Kind::colour ? 3 : 1; }

}  // namespace

SettingRule rule_of(Setting setting) {
  switch (setting) {
    case Setting::font_size:
    case Setting::button_font_size:
    case Setting::list_font_size:
    case Setting::menu_font_size:
      return {Kind::pixels, 8, 24};
    case Setting::label_font_size:
      return {Kind::pixels, 8, 20};
    case Setting::button_border_width:
    case Setting::list_border_width:
      return {Kind::pixels, 0, 4};
    case Setting::button_radius:
      return {Kind::pixels, 0, 12};
    case Setting::chart_frame_width:
      return {Kind::pixels, 0, 6};
    // Everything not listed above is read as a three-byte colour, so a new size setting needs its
    // own case here.
    default:
      return {Kind::colour};
  }
}

uint32_t skin_checksum(std::span<const uint8_t> bytes) {
  static const std::array<uint32_t, 256> table = crc_table();
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  // With no bytes the two inversions cancel and the result is 0.
  return c ^ 0xFFFFFFFFu;
}

std::optional<Skin> parse_skin(std::span<const uint8_t> bytes) {
  // Comes first because the fixed offsets read below, up to byte 11, rely on a full header.
  if (bytes.size() < skin_header_size || bytes.size() > skin_most_bytes) return std::nullopt;
  if (!std::equal(std::begin(skin_magic), std::end(skin_magic), bytes.begin())) {
    return std::nullopt;
  }
  if (bytes[4] != skin_version) return std::nullopt;
  const std::size_t records = bytes[5];
  // The stored length counts the header too, so both a cut and a lengthened skin are refused.
  if (read_u16(bytes, 6) != bytes.size()) return std::nullopt;
  const std::span<const uint8_t> body = bytes.subspan(skin_header_size);
  if (read_u32(bytes, 8) != skin_checksum(body)) return std::nullopt;

  Skin skin;
  std::array<bool, setting_count> seen{};
  std::size_t at = 0;
  for (std::size_t r = 0; r < records; ++r) {
    if (at >= body.size()) return std::nullopt;
    const uint8_t tag = body[at++];
    // The range tests must precede the lookup in seen, as tag - 1 is its index. A repeated tag
    // refuses the skin.
    if (tag == 0 || tag > setting_count || seen[tag - 1]) return std::nullopt;
    seen[tag - 1] = true;
    const auto setting = static_cast<Setting>(tag - 1);
    const SettingRule rule = rule_of(setting);
    // at never exceeds body.size() here, so the subtraction cannot wrap.
    if (body.size() - at < value_size(rule.kind)) return std::nullopt;
    if (rule.kind == Kind::colour) {
      skin.colours[tag - 1] = Colour{body[at], body[at + 1], body[at + 2]};
    } else {
      if (body[at] < rule.least || body[at] > rule.most) return std::nullopt;
      skin.sizes[tag - 1] = body[at];
    }
    at += value_size(rule.kind);
  }
  // The records must use up the body exactly: one colour and one size take 4 + 2 = 6 bytes, 18
  // with the header. Zero records with an empty body give a skin that sets nothing.
  if (at != body.size()) return std::nullopt;
  return skin;
}

}  // namespace platform::skinkit
