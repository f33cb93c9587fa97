// What the time clock would make of each line of a list, before it is saved: the problems of one
// line on its own, in a fixed order, and the problems across the lines of a whole list.
#pragma once

#include <cstddef>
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
    std::string Text; // for the operator: Windows-1252, in capitals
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
};
[[nodiscard]] std::optional<TRecordKeys> RecordKeys(std::string_view line);

// The problems across the lines: for each line (by index in `lines`; no keys for a line that has
// none) its duplicate PIS and its MATRICULA under another PIS, naming the other line by its
// number counted from 1.
struct TNumberedProblem {
    std::size_t Line; // from 1
    TLineProblem Problem;
};
[[nodiscard]] std::vector<TNumberedProblem>
CheckAcrossLines(const std::vector<std::optional<TRecordKeys>>& lines);

// Every problem of a list text (CR LF between lines), in line order and, within a line, in the
// order of TLineProblemCode. Lines count from 1, empty lines included; the empty end after a
// last line break is no line, so an empty list has none.
[[nodiscard]] std::vector<TNumberedProblem> CheckList(std::string_view text);

// The text of "Verificar lista": no problems, or the first `kSummaryLimit` problems and how many
// more there are.
inline constexpr std::size_t kSummaryLimit = 20;
[[nodiscard]] std::string ListCheckSummary(const std::vector<TNumberedProblem>& problems);

} // namespace morvela
