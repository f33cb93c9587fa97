// The clock's AFD file read back: its header, the employee changes it made (type 5), and what
// else the file holds, counted. Streaming: the reader keeps counts and the type-5 records, never
// the punches, so a file of any length reads in the same memory.
#pragma once

#include "afd_crc.h"
#include "progress.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvela {

// Told from the header's length, or from the first type-5 record's when the header says nothing.
enum class TAfdLayout {
    alUnknown,
    al1510,    // names people by the twelve-digit PIS field
    al671,     // names people by CPF; a CRC ends each record
    alVariant, // the older layout's fields with a CRC and two fields more: read as the older
};

struct TAfdTime {
    int Year = 0; // 0: not given, or not a date
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    [[nodiscard]] bool IsValid() const { return Year != 0; }
    auto operator<=>(const TAfdTime&) const = default;
};

struct TAfdHeader {
    std::uint64_t Line = 0;    // 0: the file has no header
    char EmployerIdType = ' '; // '1' CNPJ, '2' CPF
    std::string EmployerId;
    std::string EmployerName; // Windows-1252, its padding removed
    std::string RepNumber;
    TAfdTime First; // the period the file covers (dates only)
    TAfdTime Last;
};

// One employee change the clock made.
struct TAfdChange {
    std::uint64_t Nsr = 0;
    TAfdTime When;
    char Operation = 'I'; // 'I', 'A' or 'E'
    // The older layout: the twelve-digit PIS field as written. The newer: the CPF's eleven digits.
    std::string Field;
    std::string Nome; // Windows-1252, its padding removed
    std::uint64_t Line = 0;
    bool operator==(const TAfdChange&) const = default;
};

enum class TAfdFault {
    afUnknownType,  // no record type the layout has
    afWrongLength,  // a known type of another length than the layout's
    afBadDate,      // a type-5 record whose date or time is no date
    afBadOperation, // a type-5 record whose operation is not I, A or E: left out
    afBadPerson,    // a type-5 record whose PIS field or CPF is not digits
    afCrc,          // matches neither CRC
    afCutLine,      // the file ends inside this line
    afNsrOrder,     // an NSR not greater than the record's before it: a file edited or joined
    afTrailerCount, // the trailer counts another number of records of a type
    afNoHeader,
    afNoTrailer,
    afNoChanges, // no type-5 record
    afCount
};

struct TAfdFaultLine {
    TAfdFault Fault = TAfdFault::afUnknownType;
    std::uint64_t Line = 0;     // 0 for a fault of the whole file
    int Type = 0;               // the record type, where it has one
    std::uint64_t Found = 0;    // the line's length, the records of the type read, or the NSR
    std::uint64_t Expected = 0; // the layout's length (0: none), the trailer's count, or the NSR
                                // before
    bool operator==(const TAfdFaultLine&) const = default;
};

struct TAfdFile {
    TAfdLayout Layout = TAfdLayout::alUnknown;
    TAfdHeader Header;
    std::vector<TAfdChange> Changes; // in the file's order
    std::uint64_t Lines = 0;
    std::array<std::uint64_t, 8>
        TypeCounts{};               // records read, by type (1 to 7), whatever the length
    std::uint64_t SoundRecords = 0; // records of a known type and length
    bool HasTrailer = false;
    bool NamesInUtf8 = false; // the names (type 5 and the employer's) read as UTF-8
    // Faults counted by kind, the first kNamedFaults of each kind named.
    std::array<std::uint64_t, static_cast<std::size_t>(TAfdFault::afCount)> FaultCounts{};
    std::vector<TAfdFaultLine> Faults;
    // Records whose CRC was checked, and how many matched each CRC (a record may match both).
    std::uint64_t CrcChecked = 0;
    std::uint64_t CrcKermitMatches = 0;
    std::uint64_t CrcModbusMatches = 0;

    [[nodiscard]] std::uint64_t FaultCount(TAfdFault fault) const {
        return FaultCounts[static_cast<std::size_t>(fault)];
    }
    // A file with a header or at least one record of a known type and length.
    [[nodiscard]] bool IsAfd() const;
    [[nodiscard]] bool NamesPeopleByCpf() const { return Layout == TAfdLayout::al671; }
};

inline constexpr std::size_t kNamedFaults = 5;
// Longer than any record: a longer line is a fault whatever it holds, and only this much of it is
// kept while it is read (a binary file may have no line break at all).
inline constexpr std::size_t kLongestLine = 512;

// Lines go in one at a time; the reader keeps no line once it has gone through it.
class TAfdReader {
public:
    // Bytes of the file in any pieces. LF ends a line, and a CR before it is part of the break;
    // the clock writes CR LF.
    void Feed(std::string_view bytes);
    // The end of the file: its last line, if it has no break, and the checks of the whole file.
    [[nodiscard]] TAfdFile Finish();

private:
    void Keep(std::string_view part);
    // `line` without its break; `length` is the whole line's, of which `line` may be the start.
    void Line(std::string_view line, std::uint64_t length, bool cut);
    void Header(std::string_view line);
    void Change(std::string_view line);
    void Trailer(std::string_view line);
    void CheckCrc(std::string_view line);
    void CheckNsr(std::string_view line);
    void Fault(TAfdFault fault, std::uint64_t line, int type = 0, std::uint64_t found = 0,
               std::uint64_t expected = 0);
    // The length the layout gives `type`: nothing where it gives none to check, 0 where the type
    // is none of the layout's.
    [[nodiscard]] std::optional<std::size_t> ExpectedLength(int type, std::size_t length) const;

    TAfdFile file_;
    std::string pending_; // the start of a line cut between two pieces, at most kLongestLine
    std::uint64_t pendingLength_ = 0;
    char pendingLast_ = '\0';
    std::uint64_t trailerLine_ = 0;
    std::array<std::uint64_t, 8> trailerCounts_{};
    int trailerTypes_ = 0; // how many types the trailer counts
    std::optional<std::uint64_t> lastNsr_;
    // The type-5 names with a byte beyond ASCII, and how many of them are UTF-8. Until Finish the
    // names are kept as the file's bytes, padding included.
    std::uint64_t namesBeyondAscii_ = 0;
    std::uint64_t namesUtf8_ = 0;
};

// Whether the start of a file (its first piece, of any length) has an AFD's header or a record of
// a known type and length: an AFD begins with its header.
[[nodiscard]] bool StartsLikeAfd(std::string_view start);

// The whole stream through a reader, in pieces. `progress` is told the bytes read after each piece
// (a stream's length is not known: no total); when it says to stop, the reading gives nothing.
[[nodiscard]] std::optional<TAfdFile> ReadAfd(std::istream& in, const TProgress& progress = {});

} // namespace morvela
