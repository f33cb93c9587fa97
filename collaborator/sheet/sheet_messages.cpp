/*
 * Puts the results of a spreadsheet import into the Portuguese texts shown to the operator, in
 * UTF-8. ImportSummaryLines walks the rows and asks RowStatusText for each one that is skipped or
 * carries a warning; RowStatusText in turn joins the texts of the single problems or warnings. No
 * state is kept between calls: everything comes from the arguments, so the rows must already be
 * mapped, checked for duplicates and counted when the summary is built.
 */
#include "sheet_messages.h"

#include "common_messages.h"
#include "field_rules.h"
#include "record_messages.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <utility>

namespace morvela {
namespace {

std::string_view FieldName(TColumnRole role) {
    // A problem of the whole row, such as pkRepeatedRow, carries crIgnorar; it gets no field name
    // here, where ColumnRoleName would put IGNORAR into the text.
    return role == TColumnRole::crIgnorar ? std::string_view() : ColumnRoleName(role);
}

// "LINHA 14 DA PLANILHA", "LINHA 3 DA LISTA".
std::string RepeatedAtText(const TRepeatedAt& at) {
    return (at.InList ? ListLineName(at.Line) : SheetRowName(at.Line));
}

// The operations the imported lines carry: the one name when they share it, else each with its
// count (a sheet's TIPO column may mix them).
std::string ImportedOperations(const TSheetImport& sheet) {
    // The enum value is the index, so the values of TEntryOperation must stay within 0 to 2, and
    // EntryOperationFromIndex must be the inverse of the cast below. A new operation needs a
    // larger array.
    std::array<std::size_t, 3> counts{}; // by TEntryOperation, in the TIPO items' order
    for (const TSheetEntry& entry : sheet.Rows) {
        if (entry.Importable()) {
            ++counts[static_cast<std::size_t>(entry.Entry.Tipo)];
        }
    }
    // With 12 rows of one operation and 3 of another, both names appear as "A (12), B (3)"; with
    // 15 rows of one, its name stands alone. No importable row gives an empty text, and the
    // summary then leaves the TIPO line out.
    std::vector<std::pair<TEntryOperation, std::size_t>> used;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] > 0) {
            used.emplace_back(EntryOperationFromIndex(static_cast<int>(i)), counts[i]);
        }
    }
    std::string text;
    for (const auto& [operation, count] : used) {
        text += (text.empty() ? "" : ", ") + std::string(OperationName(operation));
        if (used.size() > 1) {
            text += " (" + std::to_string(count) + ")";
        }
    }
    return text;
}

// `i` must be below the size of the text. The test for i > 0 comes first because the unit before
// is read next.
bool IsLowSurrogateAfterHigh(std::u16string_view text, std::size_t i) {
    return i > 0 && text[i - 1] >= 0xD800 && text[i - 1] < 0xDC00 && text[i] >= 0xDC00 &&
           text[i] < 0xE000;
}

// A sheet's text in UTF-8, a surrogate pair as its one character.
std::string Utf8Text(std::u16string_view text) {
    std::string utf8;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i + 1 < text.size() && IsLowSurrogateAfterHigh(text, i + 1)) {
            // Each half of the pair brings 10 bits, counted from 0x10000. For D83D DE00: 0x3D
            // shifted by 10 is 0xF400, the low half gives 0x200, and the sum is 0x1F600.
            utf8 += Utf8Of(0x10000 + ((char32_t{text[i]} - 0xD800) << 10) +
                           (char32_t{text[i + 1]} - 0xDC00));
            // The low half is already part of the character; without this step it would be written
            // a second time on its own.
            ++i;
        } else {
            utf8 += Utf8Of(text[i]);
        }
    }
    return utf8;
}

std::size_t CharacterCount(std::u16string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The second half of a pair adds nothing, so a pair counts once, while a surrogate without
        // its partner counts as one character.
        count += IsLowSurrogateAfterHigh(text, i) ? 0U : 1U;
    }
    return count;
}

} // namespace

std::string_view ColumnRoleName(TColumnRole role) {
    switch (role) {
    case TColumnRole::crNome:
        return "NOME";
    case TColumnRole::crPis:
        return "PIS";
    case TColumnRole::crMatricula:
        return "MATRICULA";
    case TColumnRole::crTipo:
        return "TIPO";
    case TColumnRole::crVerificaDigital:
        return "VERIFICA DIGITAL";
    case TColumnRole::crCpf:
        return "CPF";
    case TColumnRole::crIgnorar:
        break;
    }
    return "IGNORAR";
}

std::string_view SeparatorName(char16_t separator) {
    switch (separator) {
    case u';':
        return "PONTO E VÍRGULA (;)";
    case u',':
        return "VÍRGULA (,)";
    default:
        return "TABULAÇÃO";
    }
}

std::string ProblemText(const TCellProblem& problem) {
    std::string field(FieldName(problem.Column));
    switch (problem.Kind) {
    case TProblemKind::pkEmpty:
        return "FALTA " + field;
    case TProblemKind::pkTooLong: {
        // Only NOME and MATRICULA have a limit here: a pkTooLong under any column but NOME is
        // reported with MATRICULA's length.
        const std::size_t limit =
            problem.Column == TColumnRole::crNome ? kNomeLength : kMatriculaLength;
        return field + " COM MAIS DE " + std::to_string(limit) + " CARACTERES";
    }
    case TProblemKind::pkRefusedCharacter:
        return field + ": " + RefusedCharacterText(problem.Character);
    case TProblemKind::pkNotDigits:
        return field + " COM LETRAS OU SINAIS";
    case TProblemKind::pkTooManyDigits:
        return field + " COM MAIS DE " + std::to_string(kPisLength) + " DÍGITOS";
    case TProblemKind::pkScientificNotation:
        return field + " EM NOTAÇÃO CIENTÍFICA: FORMATE A COLUNA COMO TEXTO NA PLANILHA";
    case TProblemKind::pkNotUnderstood:
        return field + " NÃO ENTENDIDO";
    case TProblemKind::pkPisField:
        return PisProblemText(problem.Pis.Problem);
    case TProblemKind::pkCpfInvalid:
        return "SEM PIS, E O CPF NÃO É VÁLIDO";
    case TProblemKind::pkNoPisNorCpf:
        return "FALTA PIS OU CPF";
    case TProblemKind::pkRepeatedRow:
        return "IGUAL À " + RepeatedAtText(problem.Repeated);
    case TProblemKind::pkSamePerson:
        // ByCpf is set when either of the two rows holds a CPF form, so the text speaks of a PIS
        // only when both hold one.
        return (problem.Repeated.ByCpf ? "MESMO CPF DA " : "MESMO PIS DA ") +
               RepeatedAtText(problem.Repeated);
    case TProblemKind::pkMatriculaOther:
        return "MESMA MATRICULA DA " + RepeatedAtText(problem.Repeated) + ", COM OUTRO PIS";
    case TProblemKind::pkFraction:
        return field + " COM CASAS DECIMAIS NA PLANILHA";
    }
    return field;
}

std::string WorkbookTooLargeMessage(std::uint64_t maxBytes) {
    return "A PLANILHA TEM MAIS DE " + MegabytesText(maxBytes) + " MB DE DADOS: ";
}

std::string ImportCountsMessage(std::size_t imported, std::size_t skipped) {
    return "A IMPORTAR: " + std::to_string(imported) + "    IGNORADAS: " + std::to_string(skipped);
}

std::string SheetRowName(std::size_t row) {
    return "LINHA " + std::to_string(row) + " DA PLANILHA";
}

std::string NomeCutText(const TSheetEntry& entry) {
    // A huge cell, no one's name, is shown by its start: the preview lays the text out.
    constexpr std::size_t kShownLength = 4 * kNomeLength;
    const std::u16string_view nome = entry.NomeAsWritten;
    // The count is of the whole cell, even when only its start is shown, and the ellipsis marks
    // that more follows.
    return "NOME COM " + std::to_string(CharacterCount(nome)) + " CARACTERES, GRAVADO COM " +
           std::to_string(entry.Entry.Nome.size()) + ": " + Utf8Text(nome.substr(0, kShownLength)) +
           (nome.size() > kShownLength ? "…" : "");
}

std::string ReplacedLettersText(const TReplacedLetters& replaced) {
    return std::string(FieldName(replaced.Column)) + ": \"" + Utf8Text(replaced.AsWritten) +
           "\" GRAVADO COMO \"" + Utf8Text(replaced.Recorded) + '"';
}

std::string RowStatusText(const TSheetEntry& entry) {
    std::string text;
    const auto add = [&text](const std::string& part) {
        text += (text.empty() ? "" : "; ") + part;
    };
    for (const TReadProblem problem : entry.ReadProblems) {
        add(ReadProblemText(problem, entry.RowNumber));
    }
    for (const TCellProblem& problem : entry.Problems) {
        add(ProblemText(problem));
    }
    // Warnings tell how a value was recorded, so a row with a problem, which is not imported,
    // shows its problems alone.
    if (!text.empty()) {
        return text;
    }
    const auto warn = [&add](std::string_view warning) {
        add("AVISO: " + std::string(warning));
    };
    // These four tests mirror TSheetEntry::HasWarning. A warning added to only one of the two
    // places would either leave a summary line without its text or never reach the summary.
    if (!entry.NomeAsWritten.empty()) {
        warn(NomeCutText(entry));
    }
    for (const TReplacedLetters& replaced : entry.Replaced) {
        warn(ReplacedLettersText(replaced));
    }
    if (entry.PisIsCpf) {
        warn(kPisIsCpfText);
    }
    if (entry.Pis.Problem != TPisProblem::ppNone) {
        warn(PisProblemText(entry.Pis.Problem));
    }
    return text;
}

std::vector<std::string> ImportSummaryLines(const TSheetImport& sheet, std::size_t firstListLine) {
    std::vector<std::string> warned;
    std::vector<std::string> skipped;
    std::size_t listLine = firstListLine;
    for (const TSheetEntry& entry : sheet.Rows) {
        if (!entry.Importable()) {
            skipped.push_back(SheetRowName(entry.RowNumber) + ": " + RowStatusText(entry));
            continue;
        }
        if (entry.HasWarning()) {
            warned.push_back(SheetRowName(entry.RowNumber) + ", " + ListLineName(listLine) + ": " +
                             RowStatusText(entry));
        }
        // Advances for every importable row, warned or not, because ImportedRecordLines writes one
        // line for each in the same order.
        ++listLine;
    }
    // The total is the stored count, while the lists below follow each row's Importable();
    // CountRows has to run after the last change to the problems for them to agree.
    std::vector<std::string> lines{"COLABORADORES IMPORTADOS: " + std::to_string(sheet.Importable)};
    if (const std::string tipos = ImportedOperations(sheet); !tipos.empty()) {
        lines.push_back("TIPO DAS LINHAS: " + tipos);
    }
    const auto add = [&lines](const std::string& heading, std::vector<std::string>& rows) {
        if (!rows.empty()) {
            lines.push_back(heading + std::to_string(rows.size()));
            // The strings are moved out, so each list can be added only once. An empty list gets
            // no heading.
            std::move(rows.begin(), rows.end(), std::back_inserter(lines));
        }
    };
    add("COM AVISO: ", warned);
    add("LINHAS IGNORADAS: ", skipped);
    return lines;
}

std::string ReadProblemText(TReadProblem problem, std::size_t row) {
    const std::string n = std::to_string(row);
    switch (problem) {
    case TReadProblem::rpUnclosedQuote:
        return "ASPAS ABERTAS NA LINHA " + n + " E NUNCA FECHADAS";
    case TReadProblem::rpQuoteInsideCell:
        return "ASPAS NO MEIO DE UMA CÉLULA NA LINHA " + n;
    case TReadProblem::rpUnreadableCharacter:
        break;
    }
    return "CARACTERE QUE A CODIFICAÇÃO NÃO LÊ NA LINHA " + n;
}

std::string ShownColumnsNote(std::size_t shown, std::size_t columns) {
    return "MOSTRADAS AS PRIMEIRAS " + std::to_string(shown) + " DE " + std::to_string(columns) +
           " COLUNAS";
}

} // namespace morvela
