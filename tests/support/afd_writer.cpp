/*
 * Builds records as fixed-width text and keeps the running number and the totals by type that the
 * closing record needs. Record methods assemble their fields, taking the next number from a shared
 * counter unless they write the header, and hand the text to one place that appends the layout's
 * CRC, counts the type and stores the line. They return the writer, so calls chain in file order.
 * The trailer prints the totals as they stand when it is called, so it has to come after the
 * records it should count.
 */
#include "afd_writer.h"

#include <cinttypes>
#include <cstdio>

namespace morvela::test {
namespace {

// `width` is a minimum: 42 at width 9 gives "000000042", but a value with more digits is written
// whole and shifts the fields after it.
std::string Digits(std::uint64_t value, int width) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%0*" PRIu64, width, value);
    return text.data();
}

std::string Two(int value) {
    return Digits(static_cast<std::uint64_t>(value), 2);
}

std::string Year(int value) {
    return Digits(static_cast<std::uint64_t>(value), 4);
}

// `text` cut or padded with `pad` on the right to `width`.
std::string Fixed(std::string_view text, std::size_t width, char pad = ' ') {
    // Widths count bytes, and an empty `text` gives a field of nothing but `pad`, which is how the
    // zero-filled fields are made.
    std::string field(text.substr(0, width));
    field.resize(width, pad);
    return field;
}

std::string OlderDate(TAfdTime time) {
    return Two(time.Day) + Two(time.Month) + Year(time.Year);
}

std::string NewerDate(TAfdTime time) {
    return Year(time.Year) + "-" + Two(time.Month) + "-" + Two(time.Day);
}

} // namespace

std::string CrcText(std::uint16_t crc) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "%04X", static_cast<unsigned>(crc));
    return text.data();
}

TAfdWriter::TAfdWriter(TAfdLayout layout, TAfdCrc crc) : layout_(layout), crc_(crc) {}

std::string TAfdWriter::Nsr() {
    return Digits(nsr_++, 9);
}

// 2 March 2026 at 08:00 becomes "2026-03-02T08:00:00-0300" in the newer layout and "020320260800"
// in the others.
std::string TAfdWriter::When(TAfdTime time) const {
    if (layout_ == TAfdLayout::al671) {
        return NewerDate(time) + "T" + Two(time.Hour) + ":" + Two(time.Minute) + ":00-0300";
    }
    return OlderDate(time) + Two(time.Hour) + Two(time.Minute);
}

// The CRC covers the text as it stands here, so a record's fields must be complete before this
// call. `type` indexes the eight counts and must stay within 0 to 7.
void TAfdWriter::Add(std::string record, int type) {
    if (layout_ == TAfdLayout::al671) {
        record += CrcText(crc_ == TAfdCrc::acModbus ? CrcModbus(record) : CrcKermit(record));
    } else if (layout_ == TAfdLayout::alVariant) {
        record += CrcText(CrcKermit(record));
    }
    ++counts_[static_cast<std::size_t>(type)];
    lines_.push_back(std::move(record));
}

// The number 0 is written literally and the counter is not touched, so the next record still gets
// 1 by default.
TAfdWriter& TAfdWriter::Header(std::string_view employer, std::string_view rep, TAfdTime first,
                               TAfdTime last) {
    std::string record = "0000000001"; // NSR 0, type 1
    record += '1';
    record += Fixed("12345678000195", 14);
    if (layout_ == TAfdLayout::al671) {
        record += Fixed("", 14, '0') + Fixed(employer, 150) + Fixed(rep, 17) + NewerDate(first) +
                  NewerDate(last) + When({2026, 4, 1, 10, 30}) + "003" +
                  Fixed("12345678000195MODELO EXEMPLO", 45);
    } else {
        record += Fixed("", 12, '0') + Fixed(employer, 150) + Fixed(rep, 17) + OlderDate(first) +
                  OlderDate(last) + OlderDate({2026, 4, 1, 0, 0}) + "1030";
    }
    Add(std::move(record), 1);
    return *this;
}

TAfdWriter& TAfdWriter::Employer(TAfdTime when) {
    std::string record = Nsr() + "2" + When(when) + "1" + Fixed("12345678000195", 14);
    if (layout_ == TAfdLayout::al671) {
        record += Fixed("", 14, '0') + Fixed("EMPRESA EXEMPLO LTDA", 150) +
                  Fixed("RUA EXEMPLO 1", 100) + Fixed("12345678909", 11);
    } else {
        record +=
            Fixed("", 12, '0') + Fixed("EMPRESA EXEMPLO LTDA", 150) + Fixed("RUA EXEMPLO 1", 100);
    }
    Add(std::move(record), 2);
    return *this;
}

TAfdWriter& TAfdWriter::Punch(std::string_view person, TAfdTime when) {
    Add(Nsr() + "3" + When(when) + Fixed(person, 12), 3);
    return *this;
}

TAfdWriter& TAfdWriter::Punches(std::size_t count, std::string_view person) {
    // Punches fall one minute apart from 1 March: i = 1500 gives 2 March, 01:00. After 28 days,
    // 40,320 punches, the dates start over while the record numbers go on.
    for (std::size_t i = 0; i < count; ++i) {
        const auto minute = static_cast<int>(i % 60);
        const auto hour = static_cast<int>(i / 60 % 24);
        const auto day = static_cast<int>(i / 1440 % 28) + 1;
        Punch(person, {2026, 3, day, hour, minute});
    }
    return *this;
}

TAfdWriter& TAfdWriter::Change(char operation, std::string_view person, std::string_view nome,
                               TAfdTime when) {
    std::string record = Nsr() + "5" + When(when) + operation + Fixed(person, 12) + Fixed(nome, 52);
    if (layout_ == TAfdLayout::al671) {
        record += Fixed("", 4) + "52998224725"; // who made the change
    } else if (layout_ == TAfdLayout::alVariant) {
        record += Fixed("52998224725", 15); // the variant's two fields more
    }
    Add(std::move(record), 5);
    return *this;
}

TAfdWriter& TAfdWriter::Trailer() {
    // Stored without Add, so the trailer gets no CRC and is not counted itself. The totals start
    // at type 2, leaving the header's out.
    std::string record = "999999999";
    const int last = layout_ == TAfdLayout::al671 ? 7 : 5;
    for (int type = 2; type <= last; ++type) {
        record += Digits(counts_[static_cast<std::size_t>(type)], 9);
    }
    lines_.push_back(record + "9");
    if (layout_ == TAfdLayout::al671) {
        lines_.push_back(std::string(100, 'S')); // the signature's place
    }
    return *this;
}

// The first ten characters must be digits, with the tenth from 1 to 7: "0000000053" counts as type
// 3. The line is stored unchanged, with no CRC added, and the record counter does not move.
TAfdWriter& TAfdWriter::Raw(std::string_view line) {
    // A line that has a record's start counts as one of its type.
    if (line.size() > 9 && line.find_first_not_of("0123456789") >= 10 && line[9] >= '1' &&
        line[9] <= '7') {
        ++counts_[static_cast<std::size_t>(line[9] - '0')];
    }
    lines_.emplace_back(line);
    return *this;
}

std::string TAfdWriter::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line + "\r\n";
    }
    return text;
}

} // namespace morvela::test
