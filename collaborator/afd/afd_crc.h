// The CRC-16 that the clock writes at the end of its records (newer layout): the rule names
// CRC-16/KERMIT, and real clocks write CRC-16/MODBUS; a record is sound under either.
#pragma once

#include <cstdint>
#include <string_view>

namespace morvela {

enum class TAfdCrc { acKermit, acModbus };

// The CRC of `bytes` (reflected polynomial 0x1021, initial 0; "123456789" gives 0x2189).
[[nodiscard]] std::uint16_t CrcKermit(std::string_view bytes);
// The CRC of `bytes` (reflected polynomial 0x8005, initial 0xFFFF; "123456789" gives 0x4B37).
[[nodiscard]] std::uint16_t CrcModbus(std::string_view bytes);

// Whether `written` (four upper-case hex digits) is `crc`.
[[nodiscard]] bool IsCrcText(std::string_view written, std::uint16_t crc);

} // namespace morvela
