// What the time clock would make of each line of a list, before it is saved: the problems of one
// line on its own, in a fixed order, and the problems across the lines of a whole list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvela {

// In the order a line's problems are told.
enum class TLineProblemCode {
    pcFieldCount,      // not six fields
    pcOperation,       // first field not "1+1+I", "1+1+A" or "1+1+E"
    pcPisDigits,       // PIS not 12 digits, or its first digit not 0
    pcPisZero,         // PIS all zeros (a field left without typing)
    pcPisCheckDigit,   // the PIS check digit does not match
    pcPisLooksLikeCpf, // ... and the number passes the CPF rule instead
    pcNomeEmpty,
    pcNomeBlank,
    pcNomeTooLong,
    pcFingerprintFlag, // fourth field not "0" or "1"
    pcFifthField,      // fifth field not "1"
    pcMatriculaEmpty,
    pcMatriculaTooLong,
    pcEmptyLine,
    // Across the list.
    pcDuplicatePis,
    pcMatriculaUnderTwoPis,
};

struct TLineProblem {
    TLineProblemCode Code;
    std::uint32_t Number =
        0; // what the text counts: fields, the expected digit, characters, a line

    // For the operator: Windows-1252, in capitals. Made when asked, so a check of a long list
    // costs no text for each problem it finds.
    [[nodiscard]] std::string Text() const;
    bool operator==(const TLineProblem&) const = default;
};

// The problems of one line of the list (Windows-1252 bytes, no line break), in the order of
// TLineProblemCode; none for a line that GERAR builds from a complete entry with a valid PIS. A
// line without six fields is still read from its start: its operation and PIS.
[[nodiscard]] std::vector<TLineProblem> CheckRecordLine(std::string_view line);

// The check digit that the first ten of a PIS's eleven digits call for.
[[nodiscard]] int PisCheckDigit(std::string_view elevenDigits);
[[nodiscard]] bool PassesCpfRule(std::string_view elevenDigits);

// What the lines of a list are compared by: PIS and MATRICULA of a line with six fields.
struct TRecordKeys {
    std::string Pis;
    std::string Matricula;
    bool operator==(const TRecordKeys&) const = default;
};
[[nodiscard]] std::optional<TRecordKeys> RecordKeys(std::string_view line);

// The problems across the lines: for each line (by index in `lines`; no keys for a line that has
// none) its duplicate PIS and its MATRICULA under another PIS, naming the other line by its
// number counted from 1.
struct TNumberedProblem {
    std::uint32_t Line; // from 1
    TLineProblem Problem;
    bool operator==(const TNumberedProblem&) const = default;
};
[[nodiscard]] std::vector<TNumberedProblem>
CheckAcrossLines(const std::vector<std::optional<TRecordKeys>>& lines);

// The whole-list check fed one line at a time, for a list that is not held as one text: lines
// in order, Windows-1252 bytes without their line break. Keeps only each line's PIS and
// MATRICULA and the problems found, not the lines.
class TListCheck {
public:
    // `lines`: about how many lines will come, so that what is kept of them is laid out once.
    explicit TListCheck(std::size_t lines = 0);
    void AddLine(std::string_view line);
    // Every problem, as CheckList tells them. Spends the check.
    [[nodiscard]] std::vector<TNumberedProblem> Finish();

    // Where one line's PIS and MATRICULA stand among the keys kept, and what they are compared by.
    struct TLineKeys {
        static constexpr std::uint32_t kNone = UINT32_MAX;
        std::uint32_t PisAt = 0;
        std::uint32_t MatriculaAt = 0;
        std::uint8_t PisLength = 0;
        std::uint8_t MatriculaLength = 0;
        std::uint32_t PisEntry = kNone;
        std::uint32_t MatriculaEntry = kNone;
    };

private:
    std::string keyText_;
    std::vector<TLineKeys> keys_;
    std::vector<TNumberedProblem> own_;
    std::vector<TLineProblem> line_;
};

// Every problem of a list text (CR LF between lines), in line order and, within a line, in the
// order of TLineProblemCode. Lines count from 1, empty lines included; the empty end after a
// last line break is no line, so an empty list has none.
[[nodiscard]] std::vector<TNumberedProblem> CheckList(std::string_view text);

// The text of "Verificar lista": no problems, or the first `kSummaryLimit` problems and how many
// more there are.
inline constexpr std::size_t kSummaryLimit = 20;
[[nodiscard]] std::string ListCheckSummary(const std::vector<TNumberedProblem>& problems);

} // namespace morvela
