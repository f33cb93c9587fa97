#include "afd_reader.h"

#include "cp1252.h"
#include "field_rules.h"
#include "utf8.h"

#include <algorithm>
#include <istream>

namespace morvela {
namespace {

constexpr std::string_view kTrailerStart = "999999999";
constexpr std::string_view kHeaderNsr = "000000000";
constexpr std::size_t kNsrLength = 9;
constexpr std::size_t kCrcLength = 4;
constexpr std::size_t kLayouts = 4; // TAfdLayout, alUnknown first
constexpr std::size_t kNoType = 0xFFFF;

// Each layout's record lengths by type (1 to 7): 0 where the layout gives no length to check,
// kNoType for a type the layout does not have.
constexpr std::array<std::array<std::size_t, 8>, kLayouts> kLengths = {{
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 232, 299, 34, 34, 87, kNoType, kNoType},
    {0, 302, 0, 50, 0, 118, 36, 137},
    {0, 236, 0, 0, 0, 106, kNoType, kNoType},
}};
constexpr std::array<TAfdLayout, 3> kKnownLayouts = {TAfdLayout::al1510, TAfdLayout::al671,
                                                     TAfdLayout::alVariant};

std::size_t LengthOf(TAfdLayout layout, int type) {
    return kLengths[static_cast<std::size_t>(layout)][static_cast<std::size_t>(type)];
}

// The layout whose `type` record has `length` characters.
TAfdLayout LayoutByLength(int type, std::size_t length) {
    for (const TAfdLayout layout : kKnownLayouts) {
        if (LengthOf(layout, type) == length) {
            return layout;
        }
    }
    return TAfdLayout::alUnknown;
}

// The number of a run of digits; the caller has checked they are digits.
std::uint64_t Number(std::string_view digits) {
    std::uint64_t value = 0;
    for (const char ch : digits) {
        value = value * 10 + static_cast<std::uint64_t>(ch - '0');
    }
    return value;
}

int SmallNumber(std::string_view digits) {
    return AllDigits(digits) ? static_cast<int>(Number(digits)) : -1;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The time, or an invalid one when the numbers are no date and time of day.
TAfdTime Checked(int year, int month, int day, int hour, int minute) {
    static constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1 ||
        day > kDays[static_cast<std::size_t>(month - 1)] ||
        (month == 2 && day == 29 && !IsLeapYear(year)) || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59) {
        return {};
    }
    return {year, month, day, hour, minute};
}

// "ddmmaaaa" and "hhmm" (no time: midnight).
TAfdTime OlderTime(std::string_view date, std::string_view time = "0000") {
    return Checked(SmallNumber(date.substr(4, 4)), SmallNumber(date.substr(2, 2)),
                   SmallNumber(date.substr(0, 2)), SmallNumber(time.substr(0, 2)),
                   SmallNumber(time.substr(2, 2)));
}

// "AAAA-MM-dd", then optionally "Thh:mm" and what follows (seconds, the offset).
TAfdTime NewerTime(std::string_view text) {
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') {
        return {};
    }
    int hour = 0;
    int minute = 0;
    if (text.size() > 10) {
        if (text.size() < 16 || text[10] != 'T' || text[13] != ':') {
            return {};
        }
        hour = SmallNumber(text.substr(11, 2));
        minute = SmallNumber(text.substr(14, 2));
    }
    return Checked(SmallNumber(text.substr(0, 4)), SmallNumber(text.substr(5, 2)),
                   SmallNumber(text.substr(8, 2)), hour, minute);
}

// A text field of the file, padded with blanks on the right: Latin-1 as the layouts say, or UTF-8.
// The field's width is in bytes; it is decoded whole, padding and all, so that a character the
// field's end cuts is told from one a blank follows.
std::string TextField(std::string_view field, bool utf8 = false) {
    std::string text = utf8 ? Utf8ToCp1252(field) : Latin1ToCp1252(field);
    const std::size_t end = text.find_last_not_of(' ');
    text.resize(end == std::string::npos ? 0 : end + 1);
    return text;
}

bool BeyondAscii(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

// A clock cuts a long name at the field's width in bytes, which may fall inside a character.
bool IsUtf8Field(std::string_view field) {
    for (std::size_t at = 0; at < field.size();) {
        const TUtf8Character decoded = DecodeUtf8(field.substr(at));
        if (decoded.Cut) {
            return true;
        }
        if (decoded.Length == 0) {
            return false;
        }
        at += decoded.Length;
    }
    return true;
}

} // namespace

bool TAfdFile::IsAfd() const {
    return Header.Line != 0 || SoundRecords != 0;
}

void TAfdReader::Feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            Keep(bytes);
            return;
        }
        if (pendingLength_ == 0) {
            const std::string_view line = bytes.substr(0, end);
            Line(line, line.size(), false);
        } else {
            Keep(bytes.substr(0, end));
            Line(pending_, pendingLength_, false);
            pending_.clear();
            pendingLength_ = 0;
        }
        bytes.remove_prefix(end + 1);
    }
}

void TAfdReader::Keep(std::string_view part) {
    if (part.empty()) {
        return;
    }
    pending_.append(part.substr(0, kLongestLine - std::min(kLongestLine, pending_.size())));
    pendingLength_ += part.size();
    pendingLast_ = part.back();
}

TAfdFile TAfdReader::Finish() {
    if (pendingLength_ != 0) {
        Line(pending_, pendingLength_, true);
        pending_.clear();
        pendingLength_ = 0;
    }
    if (file_.Header.Line == 0) {
        Fault(TAfdFault::afNoHeader, 0);
    }
    if (file_.TypeCounts[5] == 0) {
        Fault(TAfdFault::afNoChanges, 0);
    }
    if (trailerLine_ == 0) {
        Fault(TAfdFault::afNoTrailer, 0);
    }
    for (int type = 2; type < 2 + trailerTypes_; ++type) {
        const auto index = static_cast<std::size_t>(type);
        if (trailerCounts_[index] != file_.TypeCounts[index]) {
            Fault(TAfdFault::afTrailerCount, trailerLine_, type, file_.TypeCounts[index],
                  trailerCounts_[index]);
        }
    }
    // Accented Latin-1 is next to never valid UTF-8, and a UTF-8 file's accented names all are:
    // the names go by more than half of those with a byte beyond ASCII (plain ASCII reads the
    // same either way), and a tie stays with the layouts' Latin-1.
    file_.NamesInUtf8 = namesUtf8_ * 2 > namesBeyondAscii_;
    file_.Header.EmployerName = TextField(file_.Header.EmployerName, file_.NamesInUtf8);
    for (TAfdChange& change : file_.Changes) {
        change.Nome = TextField(change.Nome, file_.NamesInUtf8);
    }
    return std::move(file_);
}

void TAfdReader::Fault(TAfdFault fault, std::uint64_t line, int type, std::uint64_t found,
                       std::uint64_t expected) {
    const auto index = static_cast<std::size_t>(fault);
    if (file_.FaultCounts[index]++ < kNamedFaults) {
        file_.Faults.push_back({fault, line, type, found, expected});
    }
}

std::optional<std::size_t> TAfdReader::ExpectedLength(int type, std::size_t length) const {
    if (file_.Layout != TAfdLayout::alUnknown) {
        const std::size_t expected = LengthOf(file_.Layout, type);
        if (expected == kNoType) {
            return 0;
        }
        return expected == 0 ? std::nullopt : std::optional(expected);
    }
    // No layout yet: a length that some layout gives the type.
    bool checked = false;
    for (const TAfdLayout layout : kKnownLayouts) {
        const std::size_t expected = LengthOf(layout, type);
        if (expected == length || (expected == 0 && type != 1 && type != 5)) {
            return std::nullopt;
        }
        checked = checked || expected != kNoType;
    }
    return checked ? std::optional<std::size_t>(0) : std::nullopt;
}

void TAfdReader::Line(std::string_view line, std::uint64_t length, bool cut) {
    const std::uint64_t number = ++file_.Lines;
    const bool crLf = length != 0 && (length == line.size() ? line.back() : pendingLast_) == '\r';
    if (crLf) {
        --length;
        if (line.size() > length) {
            line.remove_suffix(1);
        }
    }
    if (length == 0) {
        return; // a blank line carries nothing
    }
    if (trailerLine_ != 0 && trailerLine_ + 1 == number && file_.Layout == TAfdLayout::al671) {
        return; // the digital signature that follows the trailer
    }
    const TAfdFault lengthFault = cut ? TAfdFault::afCutLine : TAfdFault::afWrongLength;
    if (line.starts_with(kTrailerStart)) {
        if (length == 46 || length == 64) {
            Trailer(line);
        } else {
            Fault(lengthFault, number, 9, length, file_.Layout == TAfdLayout::al671 ? 64 : 46);
        }
        return;
    }
    if (line.size() <= kNsrLength || !AllDigits(line.substr(0, kNsrLength)) ||
        line[kNsrLength] < '1' || line[kNsrLength] > '7') {
        Fault(cut ? TAfdFault::afCutLine : TAfdFault::afUnknownType, number, 0, length);
        return;
    }
    const int type = line[kNsrLength] - '0';
    if (file_.Layout == TAfdLayout::alUnknown &&
        ((type == 1 && line.starts_with(kHeaderNsr)) || type == 5)) {
        file_.Layout = LayoutByLength(type, line.size());
    }
    const std::optional<std::size_t> expected = ExpectedLength(type, line.size());
    if (expected == std::size_t{0} && !cut && file_.Layout != TAfdLayout::alUnknown &&
        LengthOf(file_.Layout, type) == kNoType) {
        Fault(TAfdFault::afUnknownType, number, type, length);
        return;
    }
    ++file_.TypeCounts[static_cast<std::size_t>(type)];
    if (expected && *expected != length) {
        Fault(lengthFault, number, type, length, *expected);
        return;
    }
    ++file_.SoundRecords;
    if (type != 1) {
        CheckNsr(line);
    }
    if (file_.Layout == TAfdLayout::al671 && type <= 5) {
        CheckCrc(line);
    }
    if (type == 1 && file_.Header.Line == 0) {
        Header(line);
    } else if (type == 5) {
        Change(line);
    }
}

void TAfdReader::Header(std::string_view line) {
    TAfdHeader& header = file_.Header;
    header.Line = file_.Lines;
    header.EmployerIdType = line[10];
    header.EmployerId = line.substr(11, 14);
    if (file_.Layout == TAfdLayout::al671) {
        header.EmployerName = line.substr(39, 150);
        header.RepNumber = line.substr(189, 17);
        header.First = NewerTime(line.substr(206, 10));
        header.Last = NewerTime(line.substr(216, 10));
    } else {
        header.EmployerName = line.substr(37, 150);
        header.RepNumber = line.substr(187, 17);
        header.First = OlderTime(line.substr(204, 8));
        header.Last = OlderTime(line.substr(212, 8));
    }
}

void TAfdReader::Change(std::string_view line) {
    const std::uint64_t number = file_.Lines;
    TAfdChange change;
    change.Nsr = Number(line.substr(0, kNsrLength));
    change.Line = number;
    bool personSound = true;
    if (file_.Layout == TAfdLayout::al671) {
        change.When = NewerTime(line.substr(10, 24));
        change.Operation = line[34];
        // The CPF's eleven digits and a blank, or "0" and the eleven digits.
        const std::string_view cpf = line.substr(35, 12);
        if (AllDigits(cpf.substr(0, 11)) && cpf[11] == ' ') {
            change.Field = cpf.substr(0, 11);
        } else if (cpf[0] == '0' && AllDigits(cpf)) {
            change.Field = cpf.substr(1);
        } else {
            change.Field = TextField(cpf);
            personSound = false;
        }
        change.Nome = line.substr(47, 52);
    } else {
        change.When = OlderTime(line.substr(10, 8), line.substr(18, 4));
        change.Operation = line[22];
        change.Field = line.substr(23, 12);
        personSound = AllDigits(change.Field);
        change.Nome = line.substr(35, 52);
    }
    if (BeyondAscii(change.Nome)) {
        ++namesBeyondAscii_;
        namesUtf8_ += IsUtf8Field(change.Nome) ? 1U : 0U;
    }
    if (change.Operation != 'I' && change.Operation != 'A' && change.Operation != 'E') {
        Fault(TAfdFault::afBadOperation, number, 5);
        return;
    }
    if (!change.When.IsValid()) {
        Fault(TAfdFault::afBadDate, number, 5);
    }
    if (!personSound) {
        Fault(TAfdFault::afBadPerson, number, 5);
    }
    file_.Changes.push_back(std::move(change));
}

void TAfdReader::Trailer(std::string_view line) {
    const std::size_t types = line.size() == 64 ? 6 : 4;
    for (std::size_t i = 0; i < types; ++i) {
        const std::string_view count = line.substr(kNsrLength * (i + 1), kNsrLength);
        if (!AllDigits(count)) {
            Fault(TAfdFault::afWrongLength, file_.Lines, 9, line.size(), line.size());
            return;
        }
        trailerCounts_[2 + i] = Number(count);
    }
    file_.HasTrailer = true;
    trailerLine_ = file_.Lines;
    trailerTypes_ = static_cast<int>(types);
}

// A record matches one of the two CRCs that clocks write.
void TAfdReader::CheckCrc(std::string_view line) {
    if (line.size() <= kCrcLength) {
        return;
    }
    const std::string_view data = line.substr(0, line.size() - kCrcLength);
    const std::string_view written = line.substr(data.size());
    ++file_.CrcChecked;
    const bool kermit = IsCrcText(written, CrcKermit(data));
    const bool modbus = !kermit && IsCrcText(written, CrcModbus(data));
    file_.CrcKermitMatches += kermit ? 1 : 0;
    file_.CrcModbusMatches += modbus ? 1 : 0;
    if (!kermit && !modbus) {
        Fault(TAfdFault::afCrc, file_.Lines, line[kNsrLength] - '0');
    }
}

// The clock numbers its records one after another, so an NSR that does not grow is a file someone
// edited or joined from pieces.
void TAfdReader::CheckNsr(std::string_view line) {
    const std::uint64_t nsr = Number(line.substr(0, kNsrLength));
    if (lastNsr_ && nsr <= *lastNsr_) {
        Fault(TAfdFault::afNsrOrder, file_.Lines, line[kNsrLength] - '0', nsr, *lastNsr_);
    }
    lastNsr_ = nsr;
}

bool StartsLikeAfd(std::string_view start) {
    TAfdReader reader;
    reader.Feed(start);
    return reader.Finish().IsAfd();
}

std::optional<TAfdFile> ReadAfd(std::istream& in, const TProgress& progress) {
    constexpr std::size_t kPiece = 1 << 16;
    std::string piece(kPiece, '\0');
    TAfdReader reader;
    std::int64_t read = 0;
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        reader.Feed(std::string_view(piece).substr(0, got));
        read += static_cast<std::int64_t>(got);
        if (!GoesOn(progress, read, 0)) {
            return std::nullopt;
        }
    }
    return reader.Finish();
}

} // namespace morvela
