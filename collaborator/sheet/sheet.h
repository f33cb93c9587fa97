// Rows of a spreadsheet turned into collaborator entries through the same rules as typing: what a
// field would refuse or cut is a problem of its row instead, shown and never imported. Two things
// are mended, with a warning: a NOME too long (payroll systems keep full names) is cut at a word,
// a PIS that is the row's own CPF is taken as no PIS, and letters the clock lacks in NOME or
// MATRICULA become the nearest letters it has, when every one has such a letter.
#pragma once

#include "pis_field.h"
#include "record.h"
#include "sheet_reader.h"
#include "sheet_rows.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvela {

// What a column of the sheet holds.
enum class TColumnRole {
    crIgnorar,
    crNome,
    crPis,
    crMatricula,
    crTipo,
    crVerificaDigital,
    crCpf, // for a row without a PIS: the PIS field gets the CPF in the chosen form
};

// The role whose header names match `name`, ignoring case, accents, blanks and punctuation.
std::optional<TColumnRole> RoleOfHeader(std::u16string_view name);

struct TSheetLayout {
    bool HasHeader = false;
    std::vector<TColumnRole> Roles; // one per column of the widest row
};

// A first row naming any known column is the header. Without one, a first row whose second
// cell is a number is data, and the first three columns are NOME, PIS and MATRICULA; any other
// first row is a header of unknown names, every column left for the operator to choose.
TSheetLayout FindSheetLayout(const TSheetRows& rows);
TSheetLayout FindSheetLayout(const std::vector<TSheetRow>& rows);

enum class TProblemKind {
    pkEmpty,
    pkTooLong,
    pkRefusedCharacter,
    pkNotDigits,
    pkTooManyDigits,
    pkScientificNotation,
    pkNotUnderstood,
    pkPisField,   // a number no clock takes: the PIS rule's verdict says why
    pkCpfInvalid, // no PIS, and the CPF fails the CPF rule
    pkNoPisNorCpf,
    pkFraction, // a workbook's number with a fraction in a column of digits
    // Against an earlier row of the sheet or a line already in the list (MarkDuplicates).
    pkRepeatedRow,    // the same record line
    pkSamePerson,     // the same PIS, or the same CPF in any form
    pkMatriculaOther, // the same MATRICULA under another person
};

// The earlier row of the sheet, or the line of the list, that a row repeats.
struct TRepeatedAt {
    std::size_t Line = 0; // the sheet's row number or the list's line number, from 1
    bool InList = false;
    bool ByCpf = false; // for pkSamePerson: one of the two holds a CPF form
    friend bool operator==(const TRepeatedAt&, const TRepeatedAt&) = default;
};

struct TCellProblem {
    TColumnRole Column;
    TProblemKind Kind;
    TPisVerdict Pis{};      // for pkPisField
    char32_t Character = 0; // for pkRefusedCharacter: the first one refused
    TRepeatedAt Repeated{}; // for the kinds against other rows
    friend bool operator==(const TCellProblem&, const TCellProblem&) = default;
};

// A cell with each letter the clock lacks written as the nearest letter it has, and every other
// character as it is.
using TNearestLetters = std::function<std::u16string(std::u16string_view)>;

// TIPO and VERIFICA DIGITAL where the sheet has no such column, or an empty cell in it; the form
// of the CPF of a row without a PIS; the letters for those the clock lacks (none: refused).
struct TSheetDefaults {
    TEntryOperation Tipo = TEntryOperation::eoInclusao;
    bool VerificaDigital = false;
    TPisForm CpfForm = TPisForm::pfCpf8;
    TNearestLetters NearestLetters{};
};

// The words of a cell, from the first to the last with a letter the clock lacks, as the sheet
// wrote them and as the field holds them.
struct TReplacedLetters {
    TColumnRole Column = TColumnRole::crIgnorar;
    std::u16string AsWritten;
    std::u16string Recorded;
    friend bool operator==(const TReplacedLetters&, const TReplacedLetters&) = default;
};

struct TSheetEntry {
    std::size_t RowNumber = 0; // as the spreadsheet numbers its rows, from 1
    TCollaboratorEntry Entry;  // the values as the fields would hold them
    std::vector<TCellProblem> Problems;
    std::vector<TReadProblem> ReadProblems; // the row itself was read in doubt
    TPisVerdict Pis; // a check digit that fails is a warning only: the row is imported
    // The NOME cell as written, when it was longer than the field and Entry.Nome holds it cut.
    std::u16string NomeAsWritten;
    bool PisIsCpf = false; // the PIS cell held the row's CPF: the field has the CPF in form 8
    std::vector<TReplacedLetters> Replaced;
    [[nodiscard]] bool Importable() const { return Problems.empty() && ReadProblems.empty(); }
    [[nodiscard]] bool HasWarning() const {
        return Pis.Problem != TPisProblem::ppNone || !NomeAsWritten.empty() || PisIsCpf ||
               !Replaced.empty();
    }
};

struct TSheetImport {
    std::vector<TSheetEntry> Rows; // every row but the header and the entirely empty ones
    std::size_t Importable = 0;
    std::vector<std::size_t> SkippedRows; // the numbers of the rows with a problem
};

// A NOME longer than the field, cut after the last whole word that fits (inside a first word
// longer than the field) and without the blanks the cut leaves at its end.
std::u16string_view NomeWithinLimit(std::u16string_view nome);

// One row; `rowNumber` is the spreadsheet's; `fractionColumns`, the columns of its number cells
// with a fraction.
TSheetEntry MapSheetRow(const TSheetRow& row, std::size_t rowNumber,
                        const std::vector<TColumnRole>& roles, const TSheetDefaults& defaults,
                        const std::vector<std::size_t>& fractionColumns = {});

// Every row but the header, read once in order.
TSheetImport MapSheet(const TSheetRows& rows, const TSheetLayout& layout,
                      const TSheetDefaults& defaults, const TProgress& progress = {});
// `readProblems` and `fractions`, in the order of the rows, as the reader found them.
TSheetImport MapSheet(const std::vector<TSheetRow>& rows, const TSheetLayout& layout,
                      const TSheetDefaults& defaults,
                      const std::vector<TRowReadProblem>& readProblems = {},
                      const std::vector<TCellPlace>& fractions = {});

// Importable and SkippedRows counted again from the rows' problems.
void CountRows(TSheetImport& sheet);

// A row that would bring into the list someone already there, or already brought by an earlier
// row, gets a problem and is not imported: the same line, the same person (PersonOfField) or
// their MATRICULA under another person. `listText` is the list the rows go to (Windows-1252,
// its lines as ForEachLine counts them). The rows compare by the keys the list check uses.
void MarkDuplicates(TSheetImport& sheet, std::string_view listText, const TProgress& progress = {});

// The record lines of the rows that are imported, in the sheet's order, each ending in CR LF.
std::string ImportedRecordLines(const TSheetImport& sheet);

} // namespace morvela
