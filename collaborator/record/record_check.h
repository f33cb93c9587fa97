// What the time clock would make of each line of a list, before it is saved: the problems of one
// line on its own, in a fixed order, and the problems across the lines of a whole list.
#pragma once

#include "pis_field.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvela {

// In the order a line's problems are told.
enum class TLineProblemCode {
    pcFieldCount, // not six fields
    pcOperation,  // first field not "1+1+I", "1+1+A" or "1+1+E"
    pcPis,        // the PIS field, as its rule tells
    pcNomeEmpty,
    pcNomeBlank,
    pcNomeTooLong,
    pcNomeEdgeBlank,   // a blank at its start or end, which the clock keeps
    pcFingerprintFlag, // fourth field not "0" or "1"
    pcFifthField,      // fifth field not "1"
    pcMatriculaEmpty,
    pcMatriculaTooLong,
    pcMatriculaEdgeBlank,
    pcEmptyLine,
    // Across the list.
    pcDuplicatePis,
    pcDuplicateCpf,
    pcMatriculaUnderTwoPis,
};

struct TLineProblem {
    TLineProblemCode Code;
    std::uint32_t Number = 0;              // what the text counts: fields, characters, a line
    TPisProblem Pis = TPisProblem::ppNone; // for pcPis

    // For the operator: Windows-1252, in capitals. Made when asked, so a check of a long list
    // costs no text for each problem it finds.
    [[nodiscard]] std::string Text() const;
    bool operator==(const TLineProblem&) const = default;
};

// The problems of one line of the list (Windows-1252 bytes, no line break), in the order of
// TLineProblemCode; none for a line that GERAR builds from a complete entry with a valid PIS or
// CPF form. A line without six fields is still read from its start: its operation and PIS.
[[nodiscard]] std::vector<TLineProblem> CheckRecordLine(std::string_view line);

// The line with the CPF in its PIS field in `form`, for a line whose field holds a CPF padded as a
// PIS (its problem is ppLooksLikeCpf); nothing for any other line.
[[nodiscard]] std::optional<std::string> WithCpfForm(std::string_view line, TPisForm form);

// What the lines of a list are compared by: the person its PIS field names (PersonOfField) and
// its MATRICULA, for a line with six fields.
struct TRecordKeys {
    std::string Person;
    std::string Matricula;
    bool ByCpf = false; // the field holds a CPF form
    bool operator==(const TRecordKeys&) const = default;
};
[[nodiscard]] std::optional<TRecordKeys> RecordKeys(std::string_view line);

// All that the check tells of one line, read in one pass: its problems (CheckRecordLine), its
// keys (RecordKeys), and what a line without problems holds that the operator may want to know
// (the CPF that stands in the PIS field), else an empty note.
struct TLineCheck {
    std::vector<TLineProblem> Problems;
    std::optional<TRecordKeys> Keys;
    std::string Note;
};
[[nodiscard]] TLineCheck CheckLine(std::string_view line);

// The problems across the lines: for each line (by index in `lines`; no keys for a line that has
// none) the other line of the same person, and its MATRICULA under another person, naming the
// other line by its number counted from 1.
struct TNumberedProblem {
    std::uint32_t Line; // from 1
    TLineProblem Problem;
    bool operator==(const TNumberedProblem&) const = default;
};
[[nodiscard]] std::vector<TNumberedProblem>
CheckAcrossLines(const std::vector<std::optional<TRecordKeys>>& lines);

// Every problem of a list text, in line order and, within a line, in the order of
// TLineProblemCode. Lines as the list counts them (ForEachLine): from 1, empty lines included.
[[nodiscard]] std::vector<TNumberedProblem> CheckList(std::string_view text);

// The text of "Verificar lista" (Windows-1252): its heading, then every problem on a line of its
// own and the keys that reach the marked lines; the heading alone for a list without problems.
struct TListCheckSummary {
    std::string Heading;
    std::vector<std::string> Lines;
    std::string Closing;
};
[[nodiscard]] TListCheckSummary ListCheckSummary(const std::vector<TNumberedProblem>& problems);

} // namespace morvela
