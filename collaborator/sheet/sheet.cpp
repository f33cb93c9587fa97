/*
 * Turns the rows of a spreadsheet into collaborator entries, and the usable ones into record
 * lines. FindSheetLayout first gives each column a role, from the names in the first row or,
 * failing those, from the columns' order. MapSheet then walks the rows with that layout and passes
 * each one that is neither header nor empty to MapSheetRow, which fills an entry field by field.
 * What is wrong with a cell is added to the entry's problems and the other fields are still read,
 * so one pass can tell the operator everything about a row. CountRows sorts the entries into
 * importable and skipped, and ImportedRecordLines writes the importable ones.
 */
#include "sheet.h"

#include "cp1252.h"
#include "field_rules.h"
#include "lines.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace morvela {
namespace {

// The result is a view into `cell`, not a copy, so it lives only as long as the row's own text. A
// cell of blanks alone gives an empty view.
std::u16string_view Trimmed(std::u16string_view cell) {
    while (!cell.empty() && IsBlankCharacter(cell.front())) {
        cell.remove_prefix(1);
    }
    while (!cell.empty() && IsBlankCharacter(cell.back())) {
        cell.remove_suffix(1);
    }
    return cell;
}

// Latin-1's letters 0xC0-0xFF without their accents; '-' where no plain letter stands for it.
constexpr std::u16string_view kUnaccented =
    u"AAAAAA-CEEEEIIIIDNOOOOO-OUUUUY--AAAAAA-CEEEEIIIIDNOOOOO-OUUUUY-Y";

// Capitals and digits only: "Nome do Funcionário" and "NOME_DO_FUNCIONARIO" both give
// "NOMEDOFUNCIONARIO".
std::u16string Folded(std::u16string_view text) {
    std::u16string folded;
    for (char16_t ch : text) {
        // Small letters, plain or accented, come out as capitals: "é" (0xE9) is entry 41 of the
        // table, "E".
        if (ch >= u'a' && ch <= u'z') {
            ch = static_cast<char16_t>(ch - 0x20);
        } else if (ch >= 0xC0 && ch <= 0xFF) {
            ch = kUnaccented[ch - 0xC0U];
        }
        // Drops blanks, punctuation and the table's '-'. The "º" of "Nº PIS" is 0xBA, below the
        // table's range, so it is dropped here too and "NPIS" remains.
        if ((ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9')) {
            folded.push_back(ch);
        }
    }
    return folded;
}

// `Folded` has to be written just as Folded() returns it, in capitals and digits without accents,
// or no header can match it.
struct THeaderName {
    std::u16string_view Folded;
    TColumnRole Role;
};

// Keep the array's size equal to the number of names: a spare entry would hold an empty name,
// which any header that folds to nothing would match.
constexpr std::array<THeaderName, 32> kHeaderNames = {{
    {u"NOME", TColumnRole::crNome},
    {u"NOMEDOCOLABORADOR", TColumnRole::crNome},
    {u"NOMEDOFUNCIONARIO", TColumnRole::crNome},
    {u"FUNCIONARIO", TColumnRole::crNome},
    {u"COLABORADOR", TColumnRole::crNome},
    {u"EMPREGADO", TColumnRole::crNome},
    {u"PIS", TColumnRole::crPis},
    {u"PISPASEP", TColumnRole::crPis},
    {u"NIS", TColumnRole::crPis},
    {u"NIT", TColumnRole::crPis},
    {u"NPIS", TColumnRole::crPis},        // "Nº PIS", "N. PIS"
    {u"NDOPIS", TColumnRole::crPis},      // "Nº do PIS"
    {u"NUMERODOPIS", TColumnRole::crPis}, // "Número do PIS"
    {u"CPF", TColumnRole::crCpf},
    {u"NCPF", TColumnRole::crCpf},
    {u"NDOCPF", TColumnRole::crCpf},
    {u"NUMERODOCPF", TColumnRole::crCpf},
    {u"MATRICULA", TColumnRole::crMatricula},
    {u"MAT", TColumnRole::crMatricula},
    {u"NMATRICULA", TColumnRole::crMatricula}, // "Nº Matrícula"
    {u"NDAMATRICULA", TColumnRole::crMatricula},
    {u"CHAPA", TColumnRole::crMatricula},
    {u"ID", TColumnRole::crMatricula},
    {u"CADASTRO", TColumnRole::crMatricula},
    {u"REGISTRO", TColumnRole::crMatricula},
    {u"CRACHA", TColumnRole::crMatricula},
    {u"CODIGO", TColumnRole::crMatricula},
    {u"TIPO", TColumnRole::crTipo},
    {u"OPERACAO", TColumnRole::crTipo},
    {u"VERIFICADIGITAL", TColumnRole::crVerificaDigital},
    {u"DIGITAL", TColumnRole::crVerificaDigital},
    {u"BIOMETRIA", TColumnRole::crVerificaDigital},
}};

// Accepts ASCII digits only, which is what lets NumberDigits narrow the characters to bytes.
constexpr bool IsDigit(char16_t ch) {
    return ch >= u'0' && ch <= u'9';
}

// "1,23457E+10": a number column the spreadsheet shows in scientific notation.
bool IsScientificNotation(std::u16string_view cell) {
    // One cursor that the steps below move in turn. "1,23457E+10" is read as "1", the comma,
    // "23457", "E", "+", "10", and must end there. The cell is expected trimmed, since a blank at
    // either end fails.
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < cell.size() && IsDigit(cell[i])) {
            ++i;
        }
        return i > start;
    };
    if (!digits()) {
        return false;
    }
    // The decimal part is optional, but a separator needs digits after it: "1E5" passes and
    // "1,E+10" does not.
    if (i < cell.size() && (cell[i] == u',' || cell[i] == u'.')) {
        ++i;
        if (!digits()) {
            return false;
        }
    }
    if (i >= cell.size() || (cell[i] != u'E' && cell[i] != u'e')) {
        return false;
    }
    ++i;
    if (i < cell.size() && (cell[i] == u'+' || cell[i] == u'-')) {
        ++i;
    }
    return digits() && i == cell.size();
}

// Takes out punctuation and nothing else: letters stay in the result, so callers still have to
// test it with AllDigits.
std::u16string PisDigits(std::u16string_view cell) {
    std::u16string digits;
    for (const char16_t ch : cell) {
        if (!IsNumberPunctuation(ch)) {
            digits.push_back(ch);
        }
    }
    return digits;
}

// True for an empty text as well, so callers test for that separately.
bool AllDigits(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), IsDigit);
}

// The character at `i`, a surrogate pair read as one: the operator is told which it is.
char32_t CodePointAt(std::u16string_view text, std::size_t i) {
    const char16_t unit = text[i];
    // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Half a pair standing
    // alone is returned as it is.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
        return 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00);
    }
    return unit;
}

// A row may have fewer cells than the sheet has columns; a cell past its end reads as empty, as
// does a role that no column has.
std::u16string_view CellAt(const TSheetRow& row, std::size_t column) {
    return column < row.size() ? Trimmed(row[column]) : std::u16string_view();
}

// The text as a field would hold it, or a problem. Letters become capitals for NOME.
void TakeText(std::u16string_view cell, TColumnRole column, std::size_t limit, bool capitals,
              std::string& value, std::vector<TCellProblem>& problems) {
    if (cell.empty()) {
        problems.push_back({column, TProblemKind::pkEmpty});
        return;
    }
    // Only the first refused character is reported. The others are left out of `value` too, so the
    // value is incomplete whenever this problem is present.
    std::optional<char32_t> refused;
    value.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char32_t ch = capitals ? Cp1252Capital(cell[i]) : cell[i];
        if (IsFieldCharacter(ch)) {
            // The dereference relies on every character that IsFieldCharacter accepts having a
            // Windows-1252 byte.
            value.push_back(static_cast<char>(*EncodeCp1252Char(ch)));
        } else if (!refused) {
            // Read from the cell and not from `ch`, which is only half of a surrogate pair. The
            // second half is refused in its turn but changes nothing.
            refused = CodePointAt(cell, i);
        }
    }
    if (refused) {
        problems.push_back(
            {.Column = column, .Kind = TProblemKind::pkRefusedCharacter, .Character = *refused});
    }
    // Measures the cell, refused characters included. NOME arrives already cut to its limit, so in
    // practice this concerns MATRICULA.
    if (cell.size() > limit) {
        problems.push_back({column, TProblemKind::pkTooLong});
    }
}

// The start and end of each word of `text`.
std::vector<std::pair<std::size_t, std::size_t>> Words(std::u16string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> words;
    // The loop has no step of its own: a blank moves `i` by one, and a word moves it to the word's
    // end, which is the first position after the word.
    for (std::size_t i = 0; i < text.size();) {
        if (IsBlankCharacter(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && !IsBlankCharacter(text[i])) {
            ++i;
        }
        words.emplace_back(start, i);
    }
    return words;
}

// `cell` with the nearest letters for those the clock lacks, kept in `nearest`, when that leaves
// no character a field refuses; else the cell as it is, refused as it would be typed.
std::u16string_view WithNearestLetters(std::u16string_view cell, bool capitals,
                                       const TNearestLetters& nearestLetters,
                                       std::u16string& nearest) {
    const auto refused = [capitals](char16_t ch) {
        return !IsFieldCharacter(capitals ? Cp1252Capital(ch) : ch);
    };
    // Returning `cell` itself matters: MapSheetRow compares data pointers to learn whether any
    // letters were replaced.
    if (!nearestLetters || std::none_of(cell.begin(), cell.end(), refused)) {
        return cell;
    }
    // The caller owns `nearest` because the returned view points into it.
    nearest = nearestLetters(cell);
    // All or nothing: if one character would still be refused, the original text goes on, so the
    // operator is told of the character as the sheet has it.
    if (std::any_of(nearest.begin(), nearest.end(), refused)) {
        return cell;
    }
    return nearest;
}

// The words from the first to the last that `nearest` wrote otherwise than `cell`, within the
// first `recorded` characters of `nearest`. A blank is never replaced: the words pair up.
void NoteReplacedWords(std::u16string_view cell, std::u16string_view nearest, std::size_t recorded,
                       TColumnRole column, bool capitals, std::vector<TReplacedLetters>& replaced) {
    const auto written = Words(cell);
    // Words past the cut are not recorded in the field, so a replacement there is not reported.
    const auto kept = Words(nearest.substr(0, recorded));
    std::optional<std::size_t> first;
    std::size_t last = 0;
    for (std::size_t i = 0; i < kept.size() && i < written.size(); ++i) {
        const auto [start, end] = written[i];
        if (cell.substr(start, end - start) !=
            nearest.substr(kept[i].first, kept[i].second - kept[i].first)) {
            // `first` keeps the earliest difference while `last` follows the latest. If words 1
            // and 3 differ, words 1 to 3 are noted, the unchanged word 2 among them.
            first = first.value_or(i);
            last = i;
        }
    }
    if (!first) {
        return;
    }
    TReplacedLetters words{
        column,
        std::u16string(
            cell.substr(written[*first].first, written[last].second - written[*first].first)),
        std::u16string(nearest.substr(kept[*first].first, kept[last].second - kept[*first].first))};
    // The recorded words are shown as TakeText stores them, in capitals for NOME.
    if (capitals) {
        for (char16_t& ch : words.Recorded) {
            ch = static_cast<char16_t>(Cp1252Capital(ch));
        }
    }
    replaced.push_back(std::move(words));
}

// The digits of a PIS or CPF cell without its punctuation, padded to `length` as a number column
// that lost its leading zeros needs; or the problem of the cell.
std::optional<std::string> NumberDigits(std::u16string_view cell, TColumnRole column,
                                        std::size_t length, std::vector<TCellProblem>& problems) {
    // Tested before anything else, so that such a cell gets its own message: the digits it no
    // longer shows cannot be recovered.
    if (IsScientificNotation(cell)) {
        problems.push_back({column, TProblemKind::pkScientificNotation});
        return std::nullopt;
    }
    const std::u16string digits = PisDigits(cell);
    if (digits.empty() || !AllDigits(digits)) {
        problems.push_back({column, TProblemKind::pkNotDigits});
        return std::nullopt;
    }
    // Too many digits are refused, never cut. Too few are padded below: a CPF that lost its zero,
    // "1234567890", becomes "01234567890".
    if (digits.size() > length) {
        problems.push_back({column, TProblemKind::pkTooManyDigits});
        return std::nullopt;
    }
    return ZeroPadded(std::string(digits.begin(), digits.end()), length);
}

// Two cells of digits (punctuation aside) that name one number, whatever leading zeros a number
// column dropped.
bool SameNumber(std::u16string_view left, std::u16string_view right) {
    // The digits from the first that is not zero: "01234567890" and "1234567890" both give
    // "1234567890". A cell that is empty, all zeros or not all digits gives an empty text.
    const auto significant = [](std::u16string_view cell) {
        const std::u16string digits = PisDigits(cell);
        const std::size_t first = digits.find_first_not_of(u'0');
        return AllDigits(digits) && first != std::u16string::npos ? digits.substr(first)
                                                                  : std::u16string();
    };
    const std::u16string number = significant(left);
    // Without the test for an empty number, two empty cells would count as the same number and the
    // row would be marked as having a CPF for its PIS.
    return !number.empty() && number == significant(right);
}

// The PIS field of a row: its PIS, or, without one, its CPF in the chosen form. A PIS cell that
// holds the row's own CPF is no PIS: the CPF goes in form 8, which every clock takes.
void TakePis(std::u16string_view pisCell, std::optional<std::u16string_view> cpfCell,
             TPisForm cpfForm, TSheetEntry& entry) {
    // `cpfCell` without a value means that the sheet has no CPF column; an empty view means that
    // the column is there but the row's cell is empty. The two lead to different problems.
    auto& problems = entry.Problems;
    if (cpfCell && SameNumber(pisCell, *cpfCell)) {
        entry.PisIsCpf = true;
        // Emptying the cell sends the row into the CPF branch below. The form changes for this row
        // only, as `cpfForm` is a copy.
        pisCell = {};
        cpfForm = TPisForm::pfCpf8;
    }
    if (pisCell.empty() && cpfCell) {
        constexpr std::size_t kCpfDigits = 11;
        if (cpfCell->empty()) {
            problems.push_back({TColumnRole::crCpf, TProblemKind::pkNoPisNorCpf});
        } else if (const auto cpf =
                       NumberDigits(*cpfCell, TColumnRole::crCpf, kCpfDigits, problems)) {
            if (auto field = CpfField(*cpf, cpfForm)) {
                entry.Entry.Pis = std::move(*field);
            } else {
                problems.push_back({TColumnRole::crCpf, TProblemKind::pkCpfInvalid});
            }
        }
        // The CPF branch ends here, so `entry.Pis` keeps its initial verdict: only a number taken
        // as a PIS is given one.
        return;
    }
    if (pisCell.empty()) {
        problems.push_back({TColumnRole::crPis, TProblemKind::pkEmpty});
        return;
    }
    auto pis = NumberDigits(pisCell, TColumnRole::crPis, kPisLength, problems);
    if (!pis) {
        return;
    }
    const TPisVerdict verdict = CheckPisField(*pis);
    // A digit problem does not refuse the row: the PIS is taken and its verdict kept in
    // `entry.Pis`. Any other problem leaves the field unfilled.
    if (verdict.Problem != TPisProblem::ppNone && !verdict.IsDigitProblem()) {
        problems.push_back({TColumnRole::crPis, TProblemKind::pkPisField, verdict});
        return;
    }
    entry.Entry.Pis = std::move(*pis);
    entry.Pis = verdict;
}

// Accepts the record's own letters or the full words in any case, with or without accents. "E" is
// an exclusion, as in the record; an edit is "A".
std::optional<TEntryOperation> OperationOf(std::u16string_view cell) {
    const std::u16string folded = Folded(cell);
    if (folded == u"I" || folded == u"INCLUSAO") {
        return TEntryOperation::eoInclusao;
    }
    if (folded == u"A" || folded == u"EDICAO" || folded == u"ALTERACAO") {
        return TEntryOperation::eoEdicao;
    }
    if (folded == u"E" || folded == u"EXCLUSAO") {
        return TEntryOperation::eoExclusao;
    }
    return std::nullopt;
}

// No value means that the cell was not understood. An empty cell gives that too, so MapSheetRow
// handles it before calling.
std::optional<bool> FlagOf(std::u16string_view cell) {
    const std::u16string folded = Folded(cell);
    if (folded == u"S" || folded == u"SIM" || folded == u"1" || folded == u"X" ||
        folded == u"VERDADEIRO") {
        return true;
    }
    if (folded == u"N" || folded == u"NAO" || folded == u"0" || folded == u"FALSO") {
        return false;
    }
    return std::nullopt;
}

// Also true for a row with no cells at all.
bool IsEmptyRow(const TSheetRow& row) {
    return std::all_of(row.begin(), row.end(),
                       [](const TSheetCell& cell) { return Trimmed(cell).empty(); });
}

// Gives the first column with the role, or `roles.size()` when there is none. Callers use that
// value as "no such column", and CellAt reads it as empty as long as no row is longer than
// `roles`.
std::size_t ColumnOf(const std::vector<TColumnRole>& roles, TColumnRole role) {
    return static_cast<std::size_t>(std::find(roles.begin(), roles.end(), role) - roles.begin());
}

} // namespace

std::u16string_view NomeWithinLimit(std::u16string_view nome) {
    if (nome.size() <= kNomeLength) {
        return nome;
    }
    // `end` is the first position past the limit. If a blank stands there, the cut already falls
    // between two words.
    std::size_t end = kNomeLength;
    if (!IsBlankCharacter(nome[end])) {
        std::size_t blank = end;
        // Goes back to the start of the word that the limit would split. Were the limit 10, "MARIA
        // DA SILVA" would be cut at 9, and the blank before it trimmed below to leave "MARIA DA".
        while (blank > 0 && !IsBlankCharacter(nome[blank - 1])) {
            --blank;
        }
        // With no blank to go back to, the text is one word longer than the limit and is cut
        // inside the word rather than emptied.
        if (blank > 0) {
            end = blank;
        }
    }
    while (end > 0 && IsBlankCharacter(nome[end - 1])) {
        --end;
    }
    return nome.substr(0, end);
}

// The whole folded name has to match: a header with one more word, such as "NOME COMPLETO", has no
// role.
std::optional<TColumnRole> RoleOfHeader(std::u16string_view name) {
    const std::u16string folded = Folded(name);
    for (const THeaderName& known : kHeaderNames) {
        if (folded == known.Folded) {
            return known.Role;
        }
    }
    return std::nullopt;
}

TSheetLayout FindSheetLayout(const TSheetRows& rows) {
    TSheetLayout layout;
    const std::size_t columns = rows.Columns();
    layout.Roles.assign(columns, TColumnRole::crIgnorar);
    if (rows.Count() == 0) {
        return layout;
    }
    const TSheetRow& first = rows.Row(0);
    for (std::size_t column = 0; column < first.size(); ++column) {
        const auto role = RoleOfHeader(first[column]);
        // The first column with a name takes the role, and a later one with the same role stays
        // ignored. One known name is enough to make the row a header.
        if (role && ColumnOf(layout.Roles, *role) == columns) {
            layout.Roles[column] = *role;
            layout.HasHeader = true;
        }
    }
    if (layout.HasHeader) {
        return layout;
    }
    const std::u16string_view pis = CellAt(first, 1);
    const std::u16string digits = PisDigits(pis);
    // No name was known, so the second cell decides: a number there means that the first row is
    // already a person, and the columns are taken as NOME, PIS and MATRICULA.
    if ((!digits.empty() && AllDigits(digits)) || IsScientificNotation(pis)) {
        constexpr std::array kInOrder = {TColumnRole::crNome, TColumnRole::crPis,
                                         TColumnRole::crMatricula};
        // A sheet with fewer than three columns gets only the roles that fit.
        for (std::size_t column = 0; column < std::min(columns, kInOrder.size()); ++column) {
            layout.Roles[column] = kInOrder[column];
        }
    } else {
        // The row looks like a header with unknown names: it will be skipped, and every column
        // stays ignored until it is given a role.
        layout.HasHeader = true;
    }
    return layout;
}

TSheetLayout FindSheetLayout(const std::vector<TSheetRow>& rows) {
    return FindSheetLayout(TSheetRows(rows));
}

// `rowNumber` counts from 1. The defaults for TIPO and the fingerprint check are set first and
// replaced only by a cell that is understood. `fractionColumns` holds column indexes from 0, as
// `roles` does.
TSheetEntry MapSheetRow(const TSheetRow& row, std::size_t rowNumber,
                        const std::vector<TColumnRole>& roles, const TSheetDefaults& defaults,
                        const std::vector<std::size_t>& fractionColumns) {
    TSheetEntry entry;
    entry.RowNumber = rowNumber;
    entry.Entry.Tipo = defaults.Tipo;
    entry.Entry.VerificaDigital = defaults.VerificaDigital;
    const auto cell = [&](TColumnRole role) {
        return CellAt(row, ColumnOf(roles, role));
    };
    // A fraction in a column of digits is refused as it is: its digits are no number's.
    const auto fraction = [&](TColumnRole role) {
        // Asking also records the problem, so call this at most once for a role, and only where
        // the column's value would be used.
        const bool has = std::find(fractionColumns.begin(), fractionColumns.end(),
                                   ColumnOf(roles, role)) != fractionColumns.end();
        if (has) {
            entry.Problems.push_back({role, TProblemKind::pkFraction});
        }
        return has;
    };

    // Declared out here because `nome` and `kept` may both point into it.
    std::u16string nearestNome;
    const std::u16string_view nomeCell = cell(TColumnRole::crNome);
    const std::u16string_view nome =
        WithNearestLetters(nomeCell, true, defaults.NearestLetters, nearestNome);
    // The limit is applied after the replacement, to the text that will be recorded.
    const std::u16string_view kept = NomeWithinLimit(nome);
    TakeText(kept, TColumnRole::crNome, kNomeLength, true, entry.Entry.Nome, entry.Problems);
    // Set only when the name was cut, and then to the cell's own text, before both the cut and the
    // replaced letters.
    if (kept.size() < nome.size()) {
        entry.NomeAsWritten = nomeCell;
    }
    if (nome.data() != nomeCell.data()) {
        NoteReplacedWords(nomeCell, nome, kept.size(), TColumnRole::crNome, true, entry.Replaced);
    }
    const bool hasCpf = ColumnOf(roles, TColumnRole::crCpf) < roles.size();
    // The order of the tests matters. A fraction in the CPF column counts only when the PIS cell
    // is empty, since otherwise the CPF is not what the field would hold.
    if (!fraction(TColumnRole::crPis) &&
        !(hasCpf && cell(TColumnRole::crPis).empty() && fraction(TColumnRole::crCpf))) {
        TakePis(cell(TColumnRole::crPis),
                hasCpf ? std::optional(cell(TColumnRole::crCpf)) : std::nullopt, defaults.CpfForm,
                entry);
    }
    if (!fraction(TColumnRole::crMatricula)) {
        std::u16string nearestMatricula;
        const std::u16string_view matriculaCell = cell(TColumnRole::crMatricula);
        const std::u16string_view matricula =
            WithNearestLetters(matriculaCell, false, defaults.NearestLetters, nearestMatricula);
        TakeText(matricula, TColumnRole::crMatricula, kMatriculaLength, false,
                 entry.Entry.Matricula, entry.Problems);
        if (matricula.data() != matriculaCell.data()) {
            // MATRICULA is never cut, so the whole text counts as recorded.
            NoteReplacedWords(matriculaCell, matricula, matricula.size(), TColumnRole::crMatricula,
                              false, entry.Replaced);
        }
    }
    // An empty TIPO keeps the default. One that is not understood keeps it as well, but with a
    // problem added.
    if (const auto tipo = cell(TColumnRole::crTipo); !tipo.empty()) {
        if (const auto operation = OperationOf(tipo)) {
            entry.Entry.Tipo = *operation;
        } else {
            entry.Problems.push_back({TColumnRole::crTipo, TProblemKind::pkNotUnderstood});
        }
    }
    if (ColumnOf(roles, TColumnRole::crVerificaDigital) < roles.size()) {
        // A column of ticks: an empty cell is "no".
        const auto flag = cell(TColumnRole::crVerificaDigital);
        // The condition asks whether the cell was understood, not whether it is ticked:
        // `optional(false)` passes and stores false. An empty cell therefore overrides the default
        // here, unlike one in TIPO.
        if (const auto ticked = flag.empty() ? std::optional(false) : FlagOf(flag)) {
            entry.Entry.VerificaDigital = *ticked;
        } else {
            entry.Problems.push_back(
                {TColumnRole::crVerificaDigital, TProblemKind::pkNotUnderstood});
        }
    }
    return entry;
}

TSheetImport MapSheet(const TSheetRows& rows, const TSheetLayout& layout,
                      const TSheetDefaults& defaults, const TProgress& progress) {
    TSheetImport sheet;
    sheet.Rows.reserve(rows.Count());
    const std::vector<TRowReadProblem>& readProblems = rows.Problems();
    const std::vector<TCellPlace>& fractions = rows.Fractions();
    // Both lists are walked once, alongside the rows, which requires them to be in row order.
    auto readProblem = readProblems.begin();
    auto fraction = fractions.begin();
    std::vector<std::size_t> fractionColumns;
    for (std::size_t i = 0; i < rows.Count(); ++i) {
        const TSheetRow& row = rows.Row(i);
        // When the progress callback stops the work, the rows mapped so far are still counted and
        // returned.
        if (!GoesOn(progress, i, i, rows.Count())) {
            break;
        }
        fractionColumns.clear();
        // Runs before the test for skipped rows, so the fractions of a skipped row are passed over
        // as well. With fractions in rows 3, 3 and 7, `i` = 2 takes the first two and stops at the
        // third.
        for (; fraction != fractions.end() && fraction->Row <= i + 1; ++fraction) {
            if (fraction->Row == i + 1) {
                fractionColumns.push_back(fraction->Column);
            }
        }
        // Skipped rows still count in `i`, so an entry's number is its row's place in the sheet.
        if ((i == 0 && layout.HasHeader) || IsEmptyRow(row)) {
            continue;
        }
        TSheetEntry entry = MapSheetRow(row, i + 1, layout.Roles, defaults, fractionColumns);
        // Problems of rows skipped since the last entry are passed over here without being kept;
        // those of this row go to its entry.
        while (readProblem != readProblems.end() && readProblem->Row <= entry.RowNumber) {
            if (readProblem->Row == entry.RowNumber) {
                entry.ReadProblems.push_back(readProblem->Problem);
            }
            ++readProblem;
        }
        sheet.Rows.push_back(std::move(entry));
    }
    CountRows(sheet);
    return sheet;
}

TSheetImport MapSheet(const std::vector<TSheetRow>& rows, const TSheetLayout& layout,
                      const TSheetDefaults& defaults,
                      const std::vector<TRowReadProblem>& readProblems,
                      const std::vector<TCellPlace>& fractions) {
    return MapSheet(TSheetRows(rows, readProblems, fractions), layout, defaults);
}

// Starts from nothing each time, so it can be called again after entries change. `Importable` and
// `SkippedRows` are out of date until it is.
void CountRows(TSheetImport& sheet) {
    sheet.Importable = 0;
    sheet.SkippedRows.clear();
    for (const TSheetEntry& entry : sheet.Rows) {
        if (entry.Importable()) {
            ++sheet.Importable;
        } else {
            sheet.SkippedRows.push_back(entry.RowNumber);
        }
    }
}

std::string ImportedRecordLines(const TSheetImport& sheet) {
    std::string lines;
    for (const TSheetEntry& entry : sheet.Rows) {
        if (entry.Importable()) {
            lines += BuildRecordLine(entry.Entry);
            // Every record ends with a line break, the last one included, so the text can be
            // joined to further lines. With nothing importable the result is empty.
            lines += kLineBreak;
        }
    }
    return lines;
}

} // namespace morvela
