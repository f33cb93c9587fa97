/*
 * Computes two CRC-16 variants with one shared loop and compares a result with its written form.
 * The variants differ only in their lookup table and starting value, and both tables are built at
 * compile time.
 */
#include "afd_crc.h"

#include <array>
#include <cstddef>

namespace morvela {
namespace {

// The byte-at-a-time table of a reflected CRC-16: a file has millions of records to check.
constexpr std::array<std::uint16_t, 256> ReflectedTable(std::uint16_t reflectedPolynomial) {
    std::array<std::uint16_t, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        auto crc = static_cast<std::uint16_t>(byte);
        // Works out eight single-bit steps ahead for one byte value. With 0x8408, entry 1 becomes
        // 0x8408 after the first step and 0x1189 after the eighth.
        for (int bit = 0; bit < 8; ++bit) {
            crc = static_cast<std::uint16_t>((crc & 1U) != 0 ? (crc >> 1U) ^ reflectedPolynomial
                                                             : crc >> 1U);
        }
        table[byte] = crc;
    }
    return table;
}

// The polynomials are written bit-reversed, as the loop shifts right: 0x1021 becomes 0x8408 and
// 0x8005 becomes 0xA001.
constexpr auto kKermitTable = ReflectedTable(0x8408);
constexpr auto kModbusTable = ReflectedTable(0xA001);

std::uint16_t Reflected(const std::array<std::uint16_t, 256>& table, std::uint16_t crc,
                        std::string_view bytes) {
    for (const char ch : bytes) {
        const auto index = static_cast<std::uint8_t>(crc ^ static_cast<std::uint8_t>(ch));
        crc = static_cast<std::uint16_t>((crc >> 8U) ^ table[index]);
    }
    return crc;
}

} // namespace

std::uint16_t CrcKermit(std::string_view bytes) {
    return Reflected(kKermitTable, 0, bytes);
}

std::uint16_t CrcModbus(std::string_view bytes) {
    return Reflected(kModbusTable, 0xFFFF, bytes);
}

bool IsCrcText(std::string_view written, std::uint16_t crc) {
    static constexpr std::string_view kHex = "0123456789ABCDEF";
    if (written.size() != 4) {
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // The shift runs 12, 8, 4, 0, so the highest digit comes first: 0x2189 matches "2189".
        // Lower-case letters do not match.
        const unsigned shift = static_cast<unsigned>(12 - 4 * i);
        if (written[i] != kHex[(static_cast<unsigned>(crc) >> shift) & 0xFU]) {
            return false;
        }
    }
    return true;
}

} // namespace morvela
