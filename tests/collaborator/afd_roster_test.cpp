// The clock's roster replayed from its changes, and the list held against it: what the clock did
// with each line, who on the clock the list leaves out, and the exclusions made from the roster.
#include "afd_messages.h"
#include "afd_reconcile.h"
#include "afd_roster.h"
#include "pis_field.h"

#include <gtest/gtest.h>

namespace morvela {
namespace {

// The NSR doubles as the day of March 2026, at 08:30, so At(5, ...) reads as 05/03/2026 08:30 in
// the expected texts. An NSR above 31 gives a day that does not exist; the test that uses 100
// compares no date.
TAfdChange At(std::uint64_t nsr, char operation, std::string field, std::string nome) {
    return {nsr,
            {2026, 3, static_cast<int>(nsr), 8, 30},
            operation,
            std::move(field),
            std::move(nome),
            nsr + 1};
}

// One CPF in two written forms: here a 9 before its eleven digits, 52998224725. Tests put one form
// in the list and find the other on the roster, to show that both lead to the same person.
const std::string kCaio9 = "952998224725";
// The result of CpfField is dereferenced at start-up, so the CPF here has to be one for which it
// returns a value.
const std::string kCaio8 = *CpfField("52998224725", TPisForm::pfCpf8);

// Nine changes that leave three people on the clock. ANA comes on at 1, is renamed at 3 and
// included again at 7; BIA comes on at 2 and goes at 4; CAIO comes on at 8 and is renamed at 9
// under his other CPF form. Three tests rest on these NSRs, so a change put in between shifts
// their expected texts.
std::vector<TAfdChange> OlderChanges() {
    return {
        At(1, 'I', "012345678900", "ANA"),
        At(2, 'I', "011144477735", "BIA"),
        At(3, 'A', "012345678900", "ANA MARIA"),
        At(4, 'E', "011144477735", "BIA"),
        At(5, 'E', "099999999999", "ZE"),        // not on
        At(6, 'A', "088888888888", "LIA"),       // not on: the clock had her before the file
        At(7, 'I', "012345678900", "ANA MARIA"), // already on
        At(8, 'I', kCaio9, "CAIO"),
        At(9, 'A', kCaio8, "CAIO SILVA"),
    };
}

TEST(AfdRosterTest, ReplaysTheChangesAndKeepsWhatDoesNotAddUp) {
    // The flag is false for a clock whose fields have twelve characters, and true in the tests
    // where the clock holds bare eleven-digit CPFs.
    const TRoster roster = ReplayChanges(OlderChanges(), false);
    ASSERT_EQ(roster.People.size(), 3U);
    // Joins what is checked of a person into one text, so that a single comparison covers name,
    // field, number, both NSRs and the date.
    const auto person = [&](std::size_t i) {
        const TRosterPerson& p = roster.People[i];
        return p.Nome + "|" + p.Field + "|" + p.Person + "|" + std::to_string(p.SinceNsr) + "|" +
               std::to_string(p.ChangedNsr) + "|" + AfdDateText(p.Changed);
    };
    // The second inclusion, NSR 7, moves the last change but not the start: she has been on since
    // NSR 1. Person is the field without its leading 0.
    EXPECT_EQ(person(0), "ANA MARIA|012345678900|12345678900|1|7|07/03/2026");
    // Both CPF forms of one CPF are one person; the field is the one written last.
    EXPECT_EQ(person(1), "CAIO SILVA|" + kCaio8 + "|52998224725|8|9|09/03/2026");
    // An alteration of somebody unknown puts her on the roster, with NSR 6 as both start and last
    // change. ZE's exclusion at 5 adds nobody.
    EXPECT_EQ(person(2), "LIA|088888888888|88888888888|6|6|06/03/2026");
    ASSERT_EQ(roster.Changes.size(), 9U);
    EXPECT_EQ(roster.Changes.front().Change.Nsr, 1U);
    // A note is due only where the operation contradicts the roster at that moment. NSR 9 gets
    // none, because its field matches CAIO through the CPF.
    EXPECT_EQ(HistoryNotes(roster),
              (std::vector<std::string>{
                  "NSR 5 (05/03/2026 08:30): EXCLUSÃO DE QUEM NÃO ESTAVA NO RELÓGIO: "
                  "099999999999 ZE",
                  "NSR 6 (06/03/2026 08:30): ALTERAÇÃO DE QUEM NÃO ESTAVA NO "
                  "RELÓGIO: 088888888888 LIA",
                  "NSR 7 (07/03/2026 08:30): INCLUSÃO DE QUEM JÁ ESTAVA NO RELÓGIO: "
                  "012345678900 ANA MARIA"}));
}

// A file edited or joined: the clock made the changes in the order it wrote them, whatever their
// NSRs say.
TEST(AfdRosterTest, ReplaysTheChangesInTheFilesOrderEvenWhereTheirNsrsGoBackwards) {
    // Sorted by NSR, JOSE would come on last, at 100, and stay. In the order given he is excluded
    // right after his inclusion, and BIA is renamed after hers.
    const TRoster roster =
        ReplayChanges({At(100, 'I', "012345678900", "JOSE"), At(5, 'E', "012345678900", "JOSE"),
                       At(6, 'I', "011144477735", "BIA"), At(3, 'A', "011144477735", "BIA SOUZA")},
                      false);
    ASSERT_EQ(roster.People.size(), 1U);
    EXPECT_EQ(roster.People[0].Nome, "BIA SOUZA");
    EXPECT_EQ(roster.People[0].SinceNsr, 6U);
    ASSERT_EQ(roster.Changes.size(), 4U);
    EXPECT_EQ(roster.Changes[1].Change.Nsr, 5U);
    // WasOn is the state just before the change: JOSE was on, put there by NSR 100, so his
    // exclusion raises no note.
    EXPECT_TRUE(roster.Changes[1].WasOn);
    EXPECT_TRUE(HistoryNotes(roster).empty());
}

TEST(AfdRosterTest, AnEmptyHistoryLeavesNobodyOnTheClock) {
    const TRoster roster = ReplayChanges({}, true);
    EXPECT_TRUE(roster.People.empty());
    EXPECT_TRUE(HistoryNotes(roster).empty());
}

// Each verdict as "line: text". Lines of the list without a verdict are simply absent, which the
// expected numbers make visible.
std::vector<std::string> Verdicts(std::string_view list, const TRoster& roster, bool byCpf) {
    std::vector<std::string> texts;
    for (const TListLineVerdict& verdict : ReconcileList(list, roster, byCpf)) {
        texts.push_back(std::to_string(verdict.Line) + ": " + ClockVerdictText(verdict));
    }
    return texts;
}

TEST(AfdReconcileTest, EachRecordLineOfTheListGetsWhatTheClockDidWithIt) {
    const TRoster roster = ReplayChanges(OlderChanges(), false);
    const std::string list = "1+1+I[" + kCaio9 +
                             "[CAIO[0[1[10\r\n"
                             "1+1+A[" +
                             kCaio9 +
                             "[CAIO S[0[1[10\r\n"
                             "texto solto\r\n"
                             "\r\n"
                             "1+1+E[011144477735[BIA[0[1[11\r\n"
                             "1+1+I[012312312312[DINO[0[1[12\r\n"
                             "1+1+I[012345678900[ANA MARIA[1[1[13\r\n"
                             "1+1+I[088888888888[LIA[0[1[14\r\n"
                             "1+1+A[088888888888[LIA[0[1";
    EXPECT_EQ(Verdicts(list, roster, false),
              (std::vector<std::string>{
                  "1: APLICADA EM 08/03/2026 08:30 (NSR 8)",
                  "2: APLICADA, NOME NO RELÓGIO: CAIO SILVA",
                  "5: APLICADA EM 04/03/2026 08:30 (NSR 4)",
                  "6: NÃO ENCONTRADA NO RELÓGIO",
                  "7: JÁ ESTAVA NO RELÓGIO DESDE 01/03/2026 08:30 (NSR 1)",
                  "8: JÁ ESTAVA NO RELÓGIO DESDE 06/03/2026 08:30 (NSR 6)",
              }));
    // One flag for each person, in the order of People: ANA, CAIO, LIA. CAIO is found although the
    // list has his form 9 and the roster the other.
    EXPECT_EQ(OnTheList(roster, list, false), (std::vector<bool>{true, true, true}));
    // The number decides, not the name: the list says ANA and the clock ANA MARIA.
    EXPECT_EQ(OnTheList(roster, "1+1+I[012345678900[ANA[0[1[1", false),
              (std::vector<bool>{true, false, false}));
}

// The clock's names are Windows-1252 bytes; a message shows their characters.
TEST(AfdReconcileTest, AClocksAccentedNameReadsInTheMessageAsItsCharacters) {
    TListLineVerdict verdict;
    verdict.Verdict = TClockVerdict::cvAppliedOtherName;
    verdict.Change = At(3, 'I', "012345678900", "JOS\xC9 CONCEI\xC7\xC3O \x80");
    // The expected text is UTF-8, so the name's bytes have to be converted: 0xC9 becomes É and
    // 0x80 becomes €.
    EXPECT_EQ(ClockVerdictText(verdict), "APLICADA, NOME NO RELÓGIO: JOSÉ CONCEIÇÃO €");
    const TRoster roster = ReplayChanges({At(1, 'E', "012345678900", "JO\xC3O")}, false);
    EXPECT_EQ(HistoryNotes(roster),
              (std::vector<std::string>{
                  "NSR 1 (01/03/2026 08:30): EXCLUSÃO DE QUEM NÃO ESTAVA NO RELÓGIO: "
                  "012345678900 JOÃO"}));
}

TEST(AfdReconcileTest, AClockThatNamesPeopleByCpfMatchesCpfLinesAndHintsByNameForPisLines) {
    const TRoster roster =
        ReplayChanges({At(1, 'I', "52998224725", "ANA"), At(2, 'I', "11144477735", "BIA")}, true);
    const std::string list = "1+1+I[" + kCaio8 +
                             "[ANA[0[1[1\r\n"
                             "1+1+I[912345678909[CIDA[0[1[2\r\n"
                             "1+1+I[012345678900[BIA[0[1[3\r\n"
                             "1+1+I[012345678900[ZECA[0[1[4\r\n";
    EXPECT_EQ(Verdicts(list, roster, true),
              (std::vector<std::string>{
                  "1: APLICADA EM 01/03/2026 08:30 (NSR 1)",
                  "2: NÃO ENCONTRADA NO RELÓGIO",
                  "3: O RELÓGIO USA CPF; ESTA LINHA TEM PIS (PELO NOME, TALVEZ O CPF "
                  "11144477735, NSR 2)",
                  "4: O RELÓGIO USA CPF; ESTA LINHA TEM PIS",
              }));
    // People on the clock are sorted by name: ANA, BIA. A PIS line names nobody by CPF.
    EXPECT_EQ(OnTheList(roster, list, true), (std::vector<bool>{true, false}));
}

TEST(AfdReconcileTest, ExclusionsTakeTheMatriculaFromTheListWhereThePersonIsOnIt) {
    const TRoster roster = ReplayChanges(OlderChanges(), false);
    const std::string list = "1+1+I[088888888888[LIA[0[1[77\r\n1+1+A[" + kCaio9 + "[C[0[1[78";
    // The lines follow the roster's order and take its names: CAIO SILVA, not the list's C. Only
    // the matricula comes from the list, 78 through the other CPF form. ANA is not on it, so her
    // last field stays empty.
    EXPECT_EQ(ExclusionLines(roster.People, list, false),
              (std::vector<std::string>{"1+1+E[012345678900[ANA MARIA[0[1[",
                                        "1+1+E[" + kCaio8 + "[CAIO SILVA[0[1[78",
                                        "1+1+E[088888888888[LIA[0[1[77"}));
    // By CPF: the field in the form every clock takes; a CPF that fails its rule in form 9.
    const TRoster byCpf =
        ReplayChanges({At(1, 'I', "52998224725", "ANA"), At(2, 'I', "11111111111", "BIA")}, true);
    // ANA's list line is in form 9, but her exclusion is written in the other form and keeps
    // matricula 5.
    EXPECT_EQ(ExclusionLines(byCpf.People, "1+1+I[952998224725[ANA[0[1[5", true),
              (std::vector<std::string>{"1+1+E[" + kCaio8 + "[ANA[0[1[5",
                                        "1+1+E[911111111111[BIA[0[1["}));
}

} // namespace
} // namespace morvela
