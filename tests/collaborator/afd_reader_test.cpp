// The AFD reader: each layout and record type, the length faults, dates, the name's padding, the
// CPF field's two fillings, both CRCs, the trailer's counts, NSRs out of order, the names'
// encoding, and a file in pieces.
#include "afd_crc.h"
#include "afd_messages.h"
#include "afd_reader.h"
#include "afd_roster.h"
#include "afd_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <sstream>

namespace morvela {
namespace {

using test::TAfdWriter;

// The whole text goes in as one piece. Finish then adds what only the end of the file can tell,
// such as a missing trailer.
TAfdFile Read(std::string_view text) {
    TAfdReader reader;
    reader.Feed(text);
    return reader.Finish();
}

// The constants are the standard check values of CRC-16/KERMIT and CRC-16/MODBUS over the digits 1
// to 9. They tie both functions to the standards, independently of the files the writer makes for
// the other tests.
TEST(AfdCrcTest, BothCrcsGiveTheirCheckValues) {
    EXPECT_EQ(CrcKermit("123456789"), 0x2189);
    EXPECT_EQ(CrcModbus("123456789"), 0x4B37);
    EXPECT_TRUE(IsCrcText("2189", 0x2189));
    EXPECT_FALSE(IsCrcText("4b37", 0x4B37)); // the clock writes upper case
    // The value needs only three hex digits, but a field without its leading zero is refused.
    EXPECT_FALSE(IsCrcText("218", 0x218));
}

TEST(AfdReaderTest, ReadsTheHeaderAndTheChangesOfTheOlderLayout) {
    TAfdWriter afd(TAfdLayout::al1510);
    afd.Header("EMPRESA EXEMPLO LTDA", "00004000000012345", {2026, 3, 1}, {2026, 3, 31})
        .Employer()
        .Punch("012345678900")
        .Change('I', "012345678900", "JOANA EXEMPLO", {2026, 3, 12, 14, 5})
        .Raw("0000000044" + std::string(24, '0')) // a clock adjustment, type 4
        .Trailer();
    const TAfdFile file = Read(afd.Text());
    EXPECT_EQ(file.Layout, TAfdLayout::al1510);
    EXPECT_EQ(file.Header.Line, 1U);
    EXPECT_EQ(file.Header.EmployerIdType, '1');
    EXPECT_EQ(file.Header.EmployerId, "12345678000195");
    EXPECT_EQ(file.Header.EmployerName, "EMPRESA EXEMPLO LTDA");
    EXPECT_EQ(file.Header.RepNumber, "00004000000012345");
    EXPECT_EQ(file.Header.First, (TAfdTime{2026, 3, 1, 0, 0}));
    EXPECT_EQ(file.Header.Last, (TAfdTime{2026, 3, 31, 0, 0}));
    EXPECT_EQ(file.Changes,
              (std::vector<TAfdChange>{
                  {3, {2026, 3, 12, 14, 5}, 'I', "012345678900", "JOANA EXEMPLO", 4}}));
    // Header and trailer count as lines: header, employer, punch, change, adjustment, trailer.
    EXPECT_EQ(file.Lines, 6U);
    // The index is the record type. The header counts as type 1, while the trailer, type 9, has no
    // place in the array.
    EXPECT_EQ(file.TypeCounts, (std::array<std::uint64_t, 8>{0, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_TRUE(file.HasTrailer);
    EXPECT_TRUE(file.Faults.empty());
    // No record of the older layout is checked against a CRC.
    EXPECT_EQ(file.CrcChecked, 0U);
    EXPECT_TRUE(file.IsAfd());
    // The two other records are the employer and the clock adjustment. Header and trailer are left
    // out of that figure although the six lines include them.
    EXPECT_EQ(
        AfdFacts(file),
        "RELÓGIO (REP): 00004000000012345\r"
        "EMPREGADOR: EMPRESA EXEMPLO LTDA\r"
        "CNPJ: 12345678000195\r"
        "PERÍODO: 01/03/2026 A 31/03/2026\r"
        "LAYOUT: PORTARIA 1510 (PIS)\r"
        "LINHAS: 6    EMPREGADOS (TIPO 5): 1    MARCAÇÕES (TIPO 3): 1    OUTROS REGISTROS: 2");
}

TEST(AfdReaderTest, ReadsTheNewerLayoutUnderEitherCrc) {
    // The reader is not told which CRC the writer used; it has to find out from the records.
    for (const TAfdCrc crc : {TAfdCrc::acKermit, TAfdCrc::acModbus}) {
        TAfdWriter afd(TAfdLayout::al671, crc);
        afd.Header("EMPRESA EXEMPLO LTDA", "00004000000054321", {2026, 3, 1}, {2026, 3, 31})
            .Employer()
            .Punch("52998224725 ")
            .Change('I', "52998224725 ", "JOANA EXEMPLO", {2026, 3, 12, 14, 5})
            .Change('E', "011144477735", "CAIO EXEMPLO", {2026, 3, 13, 8, 0})
            .Trailer();
        const TAfdFile file = Read(afd.Text());
        EXPECT_EQ(file.Layout, TAfdLayout::al671);
        EXPECT_TRUE(file.NamesPeopleByCpf());
        EXPECT_EQ(file.Header.RepNumber, "00004000000054321");
        EXPECT_EQ(file.Header.Last, (TAfdTime{2026, 3, 31, 0, 0}));
        // The CPF's two fillings, eleven digits and a blank or "0" and eleven digits.
        EXPECT_EQ(file.Changes,
                  (std::vector<TAfdChange>{
                      {3, {2026, 3, 12, 14, 5}, 'I', "52998224725", "JOANA EXEMPLO", 4},
                      {4, {2026, 3, 13, 8, 0}, 'E', "11144477735", "CAIO EXEMPLO", 5}}));
        EXPECT_TRUE(file.Faults.empty()) << AfdWarnings(file).front();
        // Header, employer, punch and the two changes are checked. The trailer, the sixth line,
        // carries no CRC.
        EXPECT_EQ(file.CrcChecked, 5U);
        EXPECT_EQ(crc == TAfdCrc::acKermit ? file.CrcKermitMatches : file.CrcModbusMatches, 5U);
        // The CRC is the last of the facts, so the text after the last carriage return is that
        // line alone.
        EXPECT_EQ(AfdFacts(file).substr(AfdFacts(file).rfind('\r') + 1),
                  crc == TAfdCrc::acKermit ? "CRC: CRC-16/KERMIT EM 5 DE 5 REGISTROS"
                                           : "CRC: CRC-16/MODBUS EM 5 DE 5 REGISTROS");
    }
}

TEST(AfdReaderTest, TellsTheVariantFromItsLengthsAndReadsItAsTheOlderLayout) {
    TAfdWriter afd(TAfdLayout::alVariant);
    afd.Header().Change('A', "012345678900", "JOANA EXEMPLO").Trailer();
    const TAfdFile file = Read(afd.Text());
    EXPECT_EQ(file.Layout, TAfdLayout::alVariant);
    ASSERT_EQ(file.Changes.size(), 1U);
    // All twelve characters stay, as in the older layout. The newer layout would take a leading 0
    // for filling and drop it, as it does with 011144477735.
    EXPECT_EQ(file.Changes[0].Field, "012345678900");
    EXPECT_EQ(file.Changes[0].Nome, "JOANA EXEMPLO");
    EXPECT_EQ(AfdWarnings(file),
              (std::vector<std::string>{
                  "LAYOUT FORA DA PORTARIA (VARIANTE COM CRC): CONFIRA NO RELÓGIO"}));
}

// One record or line between a header and a trailer of the layout, and what the reader makes of it.
struct TRecordCase {
    const char* Name;
    TAfdLayout Layout;
    std::function<void(TAfdWriter&)> Body;
    std::vector<TAfdChange> Changes;
    // All the warnings expected, in order, but for the one about a file without type 5, which the
    // test takes out before comparing.
    std::vector<std::string> Warnings;
};

// The characters from `at` written over; a copy rather than replace(), which GCC's -O3 misreads
// as overlapping.
std::string Replaced(std::string line, std::size_t at, std::string_view with) {
    // Writes in place and never lengthens the line, so `at` plus the length of `with` must not
    // pass its end. An unchanged length also keeps a test of content from turning into a test of
    // length.
    std::copy(with.begin(), with.end(), line.begin() + static_cast<std::ptrdiff_t>(at));
    return line;
}

TEST(AfdReaderTest, ATableOfRecords) {
    const TAfdTime noon{2026, 3, 2, 12, 0};
    // In the first case only the padding at the end of the name goes, while the two blanks inside
    // it stay. Byte 0x85, read as Latin-1, is a control character that Windows-1252 lacks, so it
    // becomes a question mark.
    const std::vector<TRecordCase> cases = {
        {"the name's padding removed, Latin-1 kept where Windows-1252 has it",
         TAfdLayout::al1510,
         [&](TAfdWriter& afd) { afd.Change('I', "012345678900", "JO\xC3O  \x85 S\xC1", noon); },
         {{1, noon, 'I', "012345678900", "JO\xC3O  ? S\xC1", 2}},
         {}},
        {"a date that is none",
         TAfdLayout::al1510,
         [&](TAfdWriter& afd) {
             // The change survives a bad date: it is expected with an empty time next to the
             // warning, so the person is not lost from the file.
             afd.Change('A', "012345678900", "ANA", {2026, 2, 30, 8, 0});
         },
         {{1, {}, 'A', "012345678900", "ANA", 2}},
         {"LINHA 2: DATA OU HORA INVÁLIDA"}},
        {"29 February of a leap year",
         TAfdLayout::al1510,
         [&](TAfdWriter& afd) {
             // 2028 divides by 4, so the 29th is accepted, and 23:59 is the last minute a day has.
             afd.Change('A', "012345678900", "ANA", {2028, 2, 29, 23, 59});
         },
         {{1, {2028, 2, 29, 23, 59}, 'A', "012345678900", "ANA", 2}},
         {}},
        {"an operation that is none",
         TAfdLayout::al1510,
         [&](TAfdWriter& afd) { afd.Change('X', "012345678900", "ANA", noon); },
         {},
         {"LINHA 2: OPERAÇÃO QUE NÃO É I, A NEM E: IGNORADA"}},
        {"a PIS field with a letter",
         TAfdLayout::al1510,
         [&](TAfdWriter& afd) { afd.Change('E', "01234567890A", "ANA", noon); },
         {{1, noon, 'E', "01234567890A", "ANA", 2}},
         {"LINHA 2: PIS OU CPF QUE NÃO É SÓ DE DÍGITOS"}},
        {"a punch a character short",
         TAfdLayout::al1510,
         [&](TAfdWriter& afd) {
             afd.Punch("012345678900", noon);
             // Takes the record just written from 34 characters to 33. The writer itself makes
             // only whole records, so faults are put in afterwards through Lines().
             afd.Lines().back().pop_back();
         },
         {},
         {"LINHA 2: REGISTRO DO TIPO 3 COM 33 CARACTERES; O LAYOUT PEDE 34"}},
        {"a change of the newer layout's length in an older file",
         TAfdLayout::al1510,
         [&](TAfdWriter& afd) {
             // A second writer is needed because `afd` would write the change in the older layout,
             // 87 characters long. The header has already settled the file's layout, so the 118
             // characters are a fault and no change comes out.
             TAfdWriter newer(TAfdLayout::al671);
             afd.Raw(newer.Change('I', "52998224725 ", "ANA", noon).Lines().back());
         },
         {},
         {"LINHA 2: REGISTRO DO TIPO 5 COM 118 CARACTERES; O LAYOUT PEDE 87"}},
        {"a type the older layout has not",
         TAfdLayout::al1510,
         [&](TAfdWriter& afd) { afd.Raw("0000000016" + std::string(26, '0')); },
         {},
         {"LINHA 2: TIPO DE REGISTRO DESCONHECIDO"}},
        {"a line that is no record, and a blank line",
         TAfdLayout::al1510,
         [&](TAfdWriter& afd) { afd.Raw("NOME;PIS").Raw(""); },
         {},
         {"LINHA 2: TIPO DE REGISTRO DESCONHECIDO"}},
        {"the newer layout's types 6 and 7 counted and skipped",
         TAfdLayout::al671,
         [&](TAfdWriter& afd) {
             // The first nine digits are the NSR and the tenth is the type, so these are NSR 1 of
             // type 6 and NSR 2 of type 7. They add neither changes nor warnings.
             afd.Raw("0000000016" + std::string(26, '0')).Raw("0000000027" + std::string(127, '0'));
         },
         {},
         {}},
        {"a CRC that matches neither",
         TAfdLayout::al671,
         [&](TAfdWriter& afd) {
             afd.Punch("52998224725 ", noon);
             // Changed after the writer worked out the CRC. The length stays right, so the CRC is
             // the only fault reported.
             afd.Lines().back() = Replaced(afd.Lines().back(), 20, "9");
         },
         {},
         {"LINHA 2: O CRC NÃO CONFERE"}},
        {"a newer date-time with another offset",
         TAfdLayout::al671,
         [&](TAfdWriter& afd) {
             afd.Change('I', "052998224725", "ANA", noon);
             std::string& line = afd.Lines().back();
             // The offset is the last five characters of the date-time. The time expected is still
             // noon: the clock's local time is kept and not converted.
             line = Replaced(line, 29, "+0100");
             // The edit made the old CRC wrong. The CRC is the last four of the 118 characters and
             // covers the 114 before it, so it is worked out again over those to leave the offset
             // as the only difference.
             line.replace(114, 4, test::CrcText(CrcKermit(std::string_view(line).substr(0, 114))));
         },
         {{1, noon, 'I', "52998224725", "ANA", 2}},
         {}},
        {"a CPF field of neither filling",
         TAfdLayout::al671,
         [&](TAfdWriter& afd) { afd.Change('I', " 52998224725", "ANA", noon); },
         {{1, noon, 'I', " 52998224725", "ANA", 2}},
         {"LINHA 2: PIS OU CPF QUE NÃO É SÓ DE DÍGITOS"}},
    };
    for (const TRecordCase& test : cases) {
        // Names the row in the message of a failed check, which would otherwise show only the line
        // shared by all rows.
        SCOPED_TRACE(test.Name);
        TAfdWriter afd(test.Layout);
        afd.Header();
        test.Body(afd);
        afd.Trailer();
        const TAfdFile file = Read(afd.Text());
        std::vector<std::string> warnings = AfdWarnings(file);
        // Files of one record: the record-free ones have no type 5.
        std::erase(warnings, "O ARQUIVO NÃO TEM REGISTROS DE EMPREGADOS (TIPO 5)");
        EXPECT_EQ(file.Changes, test.Changes);
        EXPECT_EQ(warnings, test.Warnings);
    }
}

TEST(AfdReaderTest, TheTrailersCountsAreCheckedAgainstTheRecordsRead) {
    TAfdWriter afd(TAfdLayout::al1510);
    afd.Header().Punch("012345678900").Punch("012345678900").Change('I', "012345678900", "ANA");
    // Written by hand so that one count is wrong. After the nine nines come the counts of types 2
    // to 5, here 0, 3, 0 and 1, and then the type, 9. The file has two punches and one change, so
    // only type 3 disagrees.
    afd.Raw("999999999"
            "000000000"
            "000000003"
            "000000000"
            "000000001"
            "9");
    const TAfdFile file = Read(afd.Text());
    EXPECT_EQ(AfdWarnings(file),
              (std::vector<std::string>{"O TRAILER CONTA 3 REGISTROS DO TIPO 3; O ARQUIVO TEM 2"}));
}

TEST(AfdReaderTest, AFileWithoutHeaderOrTrailerTakesItsLayoutFromItsFirstChange) {
    TAfdWriter afd(TAfdLayout::al671);
    // The punch comes first, but the layout is settled by the change, whose length differs between
    // the layouts. Without a header the file still counts as an AFD.
    afd.Punch("52998224725 ").Change('I', "52998224725 ", "ANA");
    const TAfdFile file = Read(afd.Text());
    EXPECT_EQ(file.Layout, TAfdLayout::al671);
    EXPECT_TRUE(file.IsAfd());
    EXPECT_EQ(file.Changes.size(), 1U);
    EXPECT_EQ(AfdWarnings(file),
              (std::vector<std::string>{"O ARQUIVO NÃO TEM CABEÇALHO",
                                        "O ARQUIVO NÃO TEM TRAILER: PODE ESTAR INCOMPLETO"}));
}

TEST(AfdReaderTest, AFileCutInsideALineSaysWhere) {
    TAfdWriter afd(TAfdLayout::al1510);
    afd.Header().Change('I', "012345678900", "ANA").Punch("012345678900");
    std::string text = afd.Text();
    // Two of the ten characters are the line break, so the punch keeps 26 of its 34. It is
    // reported as a cut line and not also as one of the wrong length, and the change before it is
    // kept.
    text.resize(text.size() - 10);
    const TAfdFile file = Read(text);
    EXPECT_EQ(file.Changes.size(), 1U);
    EXPECT_EQ(AfdWarnings(file),
              (std::vector<std::string>{"LINHA 3: O ARQUIVO TERMINA NO MEIO DESTA LINHA",
                                        "O ARQUIVO NÃO TEM TRAILER: PODE ESTAR INCOMPLETO"}));
    // A last line whole but for its break is no fault.
    text = afd.Text();
    // Only the break goes this time, and all 34 characters of the punch remain.
    text.resize(text.size() - 2);
    EXPECT_EQ(Read(text).FaultCount(TAfdFault::afCutLine), 0U);
}

TEST(AfdReaderTest, NamesTheFirstFaultsOfAKindAndCountsTheRest) {
    TAfdWriter afd(TAfdLayout::al1510);
    afd.Header();
    for (int i = 0; i < 7; ++i) {
        afd.Raw("LIXO");
    }
    afd.Change('I', "012345678900", "ANA").Trailer();
    const TAfdFile file = Read(afd.Text());
    // The count covers all seven lines, including the two that the warnings do not name.
    EXPECT_EQ(file.FaultCount(TAfdFault::afUnknownType), 7U);
    EXPECT_EQ(AfdWarnings(file), (std::vector<std::string>{
                                     "LINHA 2: TIPO DE REGISTRO DESCONHECIDO",
                                     "LINHA 3: TIPO DE REGISTRO DESCONHECIDO",
                                     "LINHA 4: TIPO DE REGISTRO DESCONHECIDO",
                                     "LINHA 5: TIPO DE REGISTRO DESCONHECIDO",
                                     "LINHA 6: TIPO DE REGISTRO DESCONHECIDO",
                                     "E MAIS 2 LINHAS ASSIM.",
                                 }));
}

TEST(AfdReaderTest, WhatIsNoAfdIsToldApart) {
    // The length is given because the fifth byte is zero: built from the literal alone, the string
    // would end after four bytes.
    const std::string binary("PK\x03\x04\x00\xFF\r\n\x01\x02", 10);
    // An empty file, binary data, one huge line without a break, and a CSV whose lines are whole
    // but are no records.
    for (const std::string& text : {std::string(), binary, std::string(100000, 'x'),
                                    std::string("NOME;PIS\r\nANA;123\r\n")}) {
        const TAfdFile file = Read(text);
        EXPECT_FALSE(file.IsAfd());
        EXPECT_TRUE(file.Changes.empty());
    }
    // The line has no break, so it is reported as cut, with its number and its full length, and
    // not as an unknown type. The faults of the file as a whole follow those of its lines.
    EXPECT_EQ(Read(std::string(100000, 'x')).Faults,
              (std::vector<TAfdFaultLine>{{TAfdFault::afCutLine, 1, 0, 100000, 0},
                                          {TAfdFault::afNoHeader},
                                          {TAfdFault::afNoChanges},
                                          {TAfdFault::afNoTrailer}}));
}

// A file whose NSRs go as the body writes them, the warnings it gets and who is then on the clock.
struct TNsrCase {
    const char* Name;
    std::function<void(TAfdWriter&)> Body;
    std::vector<std::string> Warnings;
    // Names left after the changes are replayed, in the roster's order and not the file's: BIA is
    // expected before JOSE SILVA although she was added later.
    std::vector<std::string> People;
};

TEST(AfdReaderTest, AnNsrThatDoesNotGrowIsNamedFirstAndTheFilesOrderKept) {
    const std::string jose = "012345678900";
    const std::string bia = "011144477735";
    // Comes once, after the NSR warnings and before those of other kinds, however many NSRs are
    // out of order.
    const std::string note = "O RELÓGIO FOI LIDO NA ORDEM DO ARQUIVO, NÃO NA DO NSR";
    const std::vector<TNsrCase> cases = {
        {"one step backwards: taken off after he came, whatever the NSRs say",
         [&](TAfdWriter& afd) {
             // ContinueAt sets the NSR of the next record. Sorted by NSR, the removal (5) would
             // come before the arrival (100) and leave JOSE on the clock; in the file's order
             // nobody is left.
             afd.ContinueAt(100).Change('I', jose, "JOSE", {2026, 3, 1, 8, 0});
             afd.ContinueAt(5).Change('E', jose, "JOSE", {2026, 3, 20, 8, 0});
         },
         {"LINHA 3: NSR 5 DEPOIS DO NSR 100: O ARQUIVO FOI MEXIDO OU JUNTADO", note},
         {}},
        {"the same NSR twice",
         [&](TAfdWriter& afd) {
             // An equal NSR is a fault too: each must be greater than the one before it.
             afd.ContinueAt(7).Change('I', jose, "JOSE").ContinueAt(7).Change('E', jose, "JOSE");
         },
         {"LINHA 3: NSR 7 DEPOIS DO NSR 7: O ARQUIVO FOI MEXIDO OU JUNTADO", note},
         {}},
        {"a punch's NSR counts, and the next record need only pass the one before it",
         [&](TAfdWriter& afd) {
             afd.Change('I', jose, "JOSE").ContinueAt(50).Punch(jose);
             // NSR 10 is a fault after the punch's 50. BIA then gets 11, which passes because it
             // is compared with 10, the record just before, and not with the highest NSR so far.
             afd.ContinueAt(10).Change('A', jose, "JOSE SILVA").Change('I', bia, "BIA");
         },
         {"LINHA 4: NSR 10 DEPOIS DO NSR 50: O ARQUIVO FOI MEXIDO OU JUNTADO", note},
         {"BIA", "JOSE SILVA"}},
        {"many, before the faults of other kinds",
         [&](TAfdWriter& afd) {
             afd.Raw("LIXO").ContinueAt(10).Change('I', bia, "BIA");
             for (std::uint64_t nsr = 9; nsr >= 3; --nsr) {
                 afd.ContinueAt(nsr).Change('A', bia, "BIA " + std::to_string(nsr));
             }
         },
         {"LINHA 4: NSR 9 DEPOIS DO NSR 10: O ARQUIVO FOI MEXIDO OU JUNTADO",
          "LINHA 5: NSR 8 DEPOIS DO NSR 9: O ARQUIVO FOI MEXIDO OU JUNTADO",
          "LINHA 6: NSR 7 DEPOIS DO NSR 8: O ARQUIVO FOI MEXIDO OU JUNTADO",
          "LINHA 7: NSR 6 DEPOIS DO NSR 7: O ARQUIVO FOI MEXIDO OU JUNTADO",
          "LINHA 8: NSR 5 DEPOIS DO NSR 6: O ARQUIVO FOI MEXIDO OU JUNTADO",
          "E MAIS 2 LINHAS ASSIM.", note, "LINHA 2: TIPO DE REGISTRO DESCONHECIDO"},
         {"BIA 3"}},
        {"in order, gaps and all: nothing to say",
         [&](TAfdWriter& afd) {
             afd.Employer().Change('I', jose, "JOSE").Punch(jose);
             // The punch before has NSR 3, so 4 to 89 are missing. A gap gives no warning.
             afd.ContinueAt(90).Change('A', jose, "JOSE SILVA").Change('I', bia, "BIA");
         },
         {},
         {"BIA", "JOSE SILVA"}},
    };
    for (const TNsrCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TAfdWriter afd(TAfdLayout::al1510);
        afd.Header();
        test.Body(afd);
        afd.Trailer();
        const TAfdFile file = Read(afd.Text());
        EXPECT_EQ(AfdWarnings(file), test.Warnings);
        std::vector<std::string> people;
        // Replaying shows what the order does to the roster, which the warnings alone would not
        // prove.
        for (const TRosterPerson& person : ReplayChanges(file.Changes, false).People) {
            people.push_back(person.Nome);
        }
        EXPECT_EQ(people, test.People);
    }
}

// Names as the file's bytes, and as they read.
struct TEncodingCase {
    const char* Name;
    TAfdLayout Layout;
    std::string Employer;
    std::vector<std::string> Names;
    // What the reader must give back, in Windows-1252 bytes whichever encoding the file uses.
    std::string EmployerRead;
    std::vector<std::string> NamesRead;
    bool Utf8;
};

TEST(AfdReaderTest, NamesAreReadAsUtf8WhereMostOfThoseBeyondAsciiAreUtf8) {
    // The same name in both encodings: É is the two bytes C3 89 in UTF-8 and the single byte C9 in
    // Windows-1252.
    const std::string joseUtf8 = "JOS\xC3\x89 DA CONCEI\xC3\x87\xC3\x83O";
    const std::string jose = "JOS\xC9 DA CONCEI\xC7\xC3O";
    // Taken for Latin-1, its bytes C3 83 are Ã and a control character that Windows-1252 lacks,
    // hence the JO, C3, question mark, O expected where the file is not read as UTF-8.
    const std::string joaoUtf8 = "JO\xC3\x83O";
    // One choice holds for the whole file, and plain ASCII names have no say in it: one UTF-8 name
    // among three plain ones decides it, but one against one does not. In the cut name, 51 letters
    // leave one byte of the 52-byte field, so É loses its second byte; the name still counts as
    // UTF-8 and ends in a question mark.
    const std::vector<TEncodingCase> cases = {
        {"UTF-8 names, the older layout",
         TAfdLayout::al1510,
         "A\xC3\x87\xC3\x9A"
         "CAR LTDA",
         {joseUtf8, "ANA"},
         "A\xC7\xDA"
         "CAR LTDA",
         {jose, "ANA"},
         true},
        {"UTF-8 names, the newer layout, a character without a Windows-1252 byte",
         TAfdLayout::al671,
         "EMPRESA EXEMPLO LTDA",
         {"ZHANG \xE4\xB8\xAD", joseUtf8},
         "EMPRESA EXEMPLO LTDA",
         {"ZHANG ?", jose},
         true},
        {"a UTF-8 name longer than its field, its last character cut by the field's end",
         TAfdLayout::al1510,
         "EMPRESA EXEMPLO LTDA",
         {std::string(51, 'A') + "\xC3\x89"},
         "EMPRESA EXEMPLO LTDA",
         {std::string(51, 'A') + "?"},
         true},
        {"one UTF-8 name among plain ASCII ones",
         TAfdLayout::al1510,
         "EMPRESA EXEMPLO LTDA",
         {"ANA", joaoUtf8, "BIA", "CAIO"},
         "EMPRESA EXEMPLO LTDA",
         {"ANA", "JO\xC3O", "BIA", "CAIO"},
         true},
        {"Windows-1252 names",
         TAfdLayout::al1510,
         "A\xC7\xDA"
         "CAR LTDA",
         {jose, "ANA"},
         "A\xC7\xDA"
         "CAR LTDA",
         {jose, "ANA"},
         false},
        {"a mix where most are Windows-1252: the UTF-8 one reads as Latin-1",
         TAfdLayout::al671,
         "EMPRESA EXEMPLO LTDA",
         {jose, "JOS\xC9", joaoUtf8, "ANA"},
         "EMPRESA EXEMPLO LTDA",
         {jose, "JOS\xC9", "JO\xC3?O", "ANA"},
         false},
        {"half and half stays Windows-1252",
         TAfdLayout::al1510,
         "EMPRESA EXEMPLO LTDA",
         {jose, joaoUtf8},
         "EMPRESA EXEMPLO LTDA",
         {jose, "JO\xC3?O"},
         false},
    };
    for (const TEncodingCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TAfdWriter afd(test.Layout);
        afd.Header(test.Employer);
        // Each layout gets a number its field accepts, since the test expects no faults at all.
        const std::string person =
            test.Layout == TAfdLayout::al671 ? "52998224725 " : "012345678900";
        for (const std::string& name : test.Names) {
            afd.Change('I', person, name);
        }
        afd.Trailer();
        const TAfdFile file = Read(afd.Text());
        // The message is built only when the check fails, so front() is not called on the empty
        // list of a file without faults.
        EXPECT_TRUE(file.Faults.empty()) << AfdWarnings(file).front();
        EXPECT_EQ(file.NamesInUtf8, test.Utf8);
        EXPECT_EQ(file.Header.EmployerName, test.EmployerRead);
        std::vector<std::string> names;
        for (const TAfdChange& change : file.Changes) {
            names.push_back(change.Nome);
        }
        EXPECT_EQ(names, test.NamesRead);
        const std::string facts = AfdFacts(file);
        // One comparison checks both ways: the line must stand between the layout and the line
        // count for UTF-8 files, and be absent for the others.
        EXPECT_EQ(facts.find(")\rNOMES EM UTF-8\rLINHAS: ") != std::string::npos, test.Utf8)
            << facts;
    }
}

TEST(AfdReaderTest, AFileFedInPiecesReadsAsAFileFedWhole) {
    TAfdWriter afd(TAfdLayout::al671, TAfdCrc::acModbus);
    afd.Header().Punches(50, "52998224725 ").Change('I', "52998224725 ", "ANA").Trailer();
    // A line that is no record, after the trailer, has to be treated alike however the text is
    // split.
    afd.Raw("LIXO");
    const std::string text = afd.Text();
    const TAfdFile whole = Read(text);
    // Pieces of 1 part each carriage return from its line feed, and 117 is one character short of
    // a change, so no piece holds that record whole.
    for (const std::size_t piece : {1U, 2U, 7U, 117U}) {
        TAfdReader reader;
        for (std::size_t at = 0; at < text.size(); at += piece) {
            // substr stops at the end of the text, so the last piece may be shorter.
            reader.Feed(std::string_view(text).substr(at, piece));
        }
        const TAfdFile pieces = reader.Finish();
        EXPECT_EQ(pieces.Changes, whole.Changes);
        EXPECT_EQ(pieces.Faults, whole.Faults);
        EXPECT_EQ(pieces.TypeCounts, whole.TypeCounts);
        // The header, the 50 punches and the change.
        EXPECT_EQ(pieces.CrcModbusMatches, 52U);
    }
    std::istringstream in(text);
    std::int64_t reported = 0;
    // Answering true lets the reading go on. The total is 0 for this stream, and the last report
    // must equal the whole size.
    const auto read = ReadAfd(in, [&reported](std::int64_t bytes, std::int64_t total) {
        EXPECT_EQ(total, 0);
        reported = bytes;
        return true;
    });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Changes, whole.Changes);
    EXPECT_EQ(reported, static_cast<std::int64_t>(text.size()));
    // A new stream, because the first has been read to its end.
    std::istringstream again(text);
    EXPECT_FALSE(ReadAfd(again, [](std::int64_t, std::int64_t) { return false; })); // stopped
}

} // namespace
} // namespace morvela
