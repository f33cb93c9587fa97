// Writes AFD files for the tests, record by record, in any layout: made-up employers and people,
// never a clock's file.
#pragma once

#include "afd_crc.h"
#include "afd_reader.h"

#include <string>
#include <string_view>
#include <vector>

namespace morvela::test {

class TAfdWriter {
public:
    // The CRC the newer layout's records end with; the variant's records end with KERMIT's.
    explicit TAfdWriter(TAfdLayout layout, TAfdCrc crc = TAfdCrc::acKermit);

    TAfdWriter& Header(std::string_view employer = "EMPRESA EXEMPLO LTDA",
                       std::string_view rep = "00004000000012345",
                       TAfdTime first = {2026, 3, 1, 0, 0}, TAfdTime last = {2026, 3, 31, 0, 0});
    TAfdWriter& Employer(TAfdTime when = {2026, 3, 1, 8, 0});
    // `person`: the twelve-digit PIS field, or for the newer layout the twelve characters of its
    // CPF field as written ("12345678909 " or "012345678909").
    TAfdWriter& Punch(std::string_view person, TAfdTime when = {2026, 3, 2, 8, 0});
    TAfdWriter& Change(char operation, std::string_view person, std::string_view nome,
                       TAfdTime when = {2026, 3, 2, 9, 0});
    // Many punches, as years of a clock's use; for the benchmark.
    TAfdWriter& Punches(std::size_t count, std::string_view person);
    // The counts of the records written, and for the newer layout the signature line after it.
    TAfdWriter& Trailer();
    // A line as given; one with a record's start is counted in the trailer.
    TAfdWriter& Raw(std::string_view line);

    // The lines without their breaks, to take one apart in a test.
    [[nodiscard]] std::vector<std::string>& Lines() { return lines_; }
    // The file: every line followed by CR LF.
    [[nodiscard]] std::string Text() const;
    // The next NSR the writer gives.
    [[nodiscard]] std::uint64_t NextNsr() const { return nsr_; }
    // The NSR of the next record, the ones after it counting on from it: a file out of order.
    TAfdWriter& ContinueAt(std::uint64_t nsr) {
        nsr_ = nsr;
        return *this;
    }

private:
    [[nodiscard]] std::string Nsr();
    [[nodiscard]] std::string When(TAfdTime time) const;
    void Add(std::string record, int type);

    TAfdLayout layout_;
    TAfdCrc crc_;
    std::vector<std::string> lines_;
    std::uint64_t nsr_ = 1;
    std::array<std::uint64_t, 8> counts_{};
};

// The CRC text the writer ends a record with: four upper-case hex digits.
[[nodiscard]] std::string CrcText(std::uint16_t crc);

} // namespace morvela::test
