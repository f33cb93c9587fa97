/*
 * Puts problem codes, counts and rows into the Portuguese sentences the operator reads, as
 * Windows-1252 bytes. Small namers for columns, sheet rows, list lines and characters feed the
 * text of one problem; those texts are joined into a row's status, and the statuses into the
 * summary of an import. No function keeps state between calls, so a text depends on its arguments
 * alone. Some literals are cut in two after a hex escape: the escape would otherwise take a
 * following letter from A to F as one more of its digits.
 */
#include "messages.h"

#include "clock_model.h"
#include "cp1252.h"
#include "field_rules.h"
#include "record.h"
#include "record_check.h"

#include <algorithm>
#include <array>
#include <utility>

namespace morvela {
namespace {

// An ignored column gets no name here, because ColumnRoleName's "IGNORAR" is a choice in the
// window and would read as a field's name inside a problem text.
std::string_view FieldName(TColumnRole role) {
    return role == TColumnRole::crIgnorar ? std::string_view() : ColumnRoleName(role);
}

// "LINHA 14 DA PLANILHA", "LINHA 3 DA LISTA".
std::string RepeatedAtText(const TRepeatedAt& at) {
    // Sheet rows and list lines are numbered separately, so Line means nothing without InList: the
    // same 14 can be a row of the sheet or a line of the list.
    return (at.InList ? ListLineName(at.Line) : SheetRowName(at.Line));
}

// Uppercase hex without a prefix or leading zeros. The lowest digit comes out first, so each one
// goes in at the front: 263 gives 7, then 0, then 1, which reads "107".
std::string Hex(char32_t codePoint) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string hex;
    // The test comes after the body so that zero still gives "0" and not an empty text.
    do {
        hex.insert(hex.begin(), kDigits[codePoint % 16]);
        codePoint /= 16;
    } while (codePoint != 0);
    return hex;
}

// Why a field refuses a character, naming it.
std::string RefusedCharacterText(char32_t ch) {
    // The separator is an ordinary printable character, so it needs its own reason before the last
    // return, which would say that the clock does not have it.
    if (ch == char32_t(kFieldSeparator)) {
        return "O CARACTERE \"[\" SEPARA OS CAMPOS NO REL\xD3GIO";
    }
    // A control character would not show on the screen, so the text gives its code in decimal: a
    // tab is 9.
    if (IsControlCharacter(ch)) {
        return "CARACTERE DE CONTROLE (C\xD3"
               "DIGO " +
               std::to_string(ch) + ")";
    }
    return "O CARACTERE \"" + NamedCharacter(ch) + "\" N\xC3O EXISTE NO REL\xD3GIO";
}

} // namespace

std::string HelpMessage() {
    std::string text(kSaveInstructionHeading);
    text += SaveInstructionBody(TClockModel::cmPrisma);
    text += "\r\r";
    text += SaveInstructionBody(TClockModel::cmPrismaSF);
    return text;
}

// Only the check digit problems (ppPisCheckDigit, ppLooksLikeCpf, ppCpf8Digit) print `expected`;
// for the other codes its value does not matter.
std::string PisProblemText(TPisProblem problem, int expected) {
    const std::string digit = std::to_string(expected);
    switch (problem) {
    case TPisProblem::ppNotTwelveDigits:
        return "O PIS DEVE TER 12 D\xCDGITOS: UM 0 E OS 11 DO PIS (OU, SEM PIS, 8 OU 9 E O CPF).";
    case TPisProblem::ppAllZeros:
        return "O PIS EST\xC1 ZERADO.";
    case TPisProblem::ppFirstDigit:
        return "O PRIMEIRO D\xCDGITO DO PIS DEVE SER 0 (PIS), 8 OU 9 (SEM PIS: CPF).";
    case TPisProblem::ppPisCheckDigit:
        return "O D\xCDGITO VERIFICADOR DO PIS N\xC3O CONFERE: O \xDALTIMO DEVERIA SER " + digit +
               ".";
    case TPisProblem::ppLooksLikeCpf:
        return "O N\xDAMERO NO PIS PARECE UM CPF, N\xC3O UM PIS: COMO PIS, O \xDALTIMO D\xCDGITO "
               "DEVERIA SER " +
               digit +
               ". SE N\xC3O H\xC1 PIS, CONVERTA O CPF PARA A FORMA 8 OU 9 (MENU DO CAMPO PIS OU "
               "DA LISTA).";
    case TPisProblem::ppCpfInvalid:
        return "SEM PIS (FORMA 9): O CPF DEPOIS DO 9 N\xC3O \xC9 V\xC1LIDO.";
    case TPisProblem::ppCpf8Digit:
        return "SEM PIS (FORMA 8): O \xDALTIMO D\xCDGITO DEVERIA SER " + digit + ".";
    // No problem gives an empty text. The switch has no default, so a compiler that checks
    // switches over enums can point out a code added later without a sentence.
    case TPisProblem::ppNone:
        break;
    }
    return {};
}

// Cuts by position, after 3, 6 and 9 characters, so "12345678909" becomes "123.456.789-09". The
// text must hold the bare digits: under nine characters substr throws, and punctuation already
// there would shift the groups. Any form other than pfCpf9 is labelled as form 8.
std::string CpfFieldNote(std::string_view cpf, TPisForm form) {
    std::string shown(cpf.substr(0, 3));
    shown += '.';
    shown += cpf.substr(3, 3);
    shown += '.';
    shown += cpf.substr(6, 3);
    shown += '-';
    shown += cpf.substr(9);
    return "SEM PIS: CPF " + shown + (form == TPisForm::pfCpf9 ? " (FORMA 9)" : " (FORMA 8)");
}

// Number changes its meaning with Code: a count of fields, a length in characters, the check digit
// a PIS calls for, or the number of the other line that holds the same value. A new code must fill
// Number in the sense its sentence uses.
std::string LineProblemText(const TLineProblem& problem) {
    const std::size_t number = problem.Number;
    const std::string n = std::to_string(number);
    switch (problem.Code) {
    case TLineProblemCode::pcFieldCount:
        return "A LINHA TEM " + n + (number == 1 ? " CAMPO" : " CAMPOS") +
               " SEPARADOS POR \"[\": O REL\xD3GIO ESPERA 6.";
    case TLineProblemCode::pcOperation:
        return "O PRIMEIRO CAMPO DEVE SER 1+1+I, 1+1+A OU 1+1+E.";
    case TLineProblemCode::pcPis:
        // Here Number carries the expected check digit, which PisProblemText takes as an int.
        return PisProblemText(problem.Pis, static_cast<int>(number));
    case TLineProblemCode::pcNomeEmpty:
        return "O NOME EST\xC1 VAZIO.";
    case TLineProblemCode::pcNomeBlank:
        return "O NOME S\xD3 TEM ESPA\xC7OS.";
    case TLineProblemCode::pcNomeTooLong:
        return "O NOME TEM " + n + " CARACTERES: O LIMITE \xC9 " + std::to_string(kNomeLength) +
               ".";
    case TLineProblemCode::pcNomeEdgeBlank:
        return "O NOME COME\xC7"
               "A OU TERMINA COM ESPA\xC7O, QUE O REL\xD3GIO GUARDA.";
    case TLineProblemCode::pcFingerprintFlag:
        return "O QUARTO CAMPO (VERIFICA DIGITAL) DEVE SER 0 OU 1.";
    case TLineProblemCode::pcFifthField:
        return "O QUINTO CAMPO DEVE SER 1.";
    case TLineProblemCode::pcMatriculaEmpty:
        return "A MATRICULA EST\xC1 VAZIA.";
    case TLineProblemCode::pcMatriculaTooLong:
        return "A MATRICULA TEM " + n + " CARACTERES: O LIMITE \xC9 " +
               std::to_string(kMatriculaLength) + ".";
    case TLineProblemCode::pcMatriculaEdgeBlank:
        return "A MATRICULA COME\xC7"
               "A OU TERMINA COM ESPA\xC7O, QUE O REL\xD3GIO GUARDA.";
    case TLineProblemCode::pcEmptyLine:
        return "LINHA VAZIA.";
    case TLineProblemCode::pcDuplicatePis:
        return "O MESMO PIS EST\xC1 NA LINHA " + n + ".";
    case TLineProblemCode::pcDuplicateCpf:
        return "A MESMA PESSOA (MESMO CPF) EST\xC1 NA LINHA " + n + ".";
    case TLineProblemCode::pcMatriculaUnderTwoPis:
        return "A MESMA MATRICULA EST\xC1 NA LINHA " + n + ", COM OUTRO PIS.";
    }
    return {};
}

std::string ListProblemLine(std::size_t line, std::string_view problem) {
    return "LINHA " + std::to_string(line) + ": " + std::string(problem);
}

std::string ListByteMessage(std::size_t line) {
    return "A LINHA " + std::to_string(line) +
           " DO ARQUIVO TEM UM BYTE QUE N\xC3O \xC9 TEXTO: NADA FOI ABERTO.";
}

std::string ManyDroppedFilesMessage(std::size_t count) {
    return "SOLTE UM ARQUIVO POR VEZ (" + std::to_string(count) + " ARQUIVOS FORAM SOLTOS).";
}

// The views point at string literals, so they stay valid for the whole run and callers may keep
// them.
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

// Only the semicolon and the comma are recognised; whatever else arrives is called a tab, so a new
// separator needs its own case.
std::string_view SeparatorName(char16_t separator) {
    switch (separator) {
    case u';':
        return "PONTO E V\xCDRGULA (;)";
    case u',':
        return "V\xCDRGULA (,)";
    default:
        return "TABULA\xC7\xC3O";
    }
}

// The column's name is used only by the kinds that concern one cell. The kinds about the PIS
// rules, the CPF or a repeated row have sentences that name their subject themselves, and ignore
// it.
std::string ProblemText(const TCellProblem& problem) {
    std::string field(FieldName(problem.Column));
    switch (problem.Kind) {
    case TProblemKind::pkEmpty:
        return "FALTA " + field;
    case TProblemKind::pkTooLong: {
        // Only NOME has its own limit here; every other role is told the limit of MATRICULA.
        const std::size_t limit =
            problem.Column == TColumnRole::crNome ? kNomeLength : kMatriculaLength;
        return field + " COM MAIS DE " + std::to_string(limit) + " CARACTERES";
    }
    case TProblemKind::pkRefusedCharacter:
        return field + ": " + RefusedCharacterText(problem.Character);
    case TProblemKind::pkNotDigits:
        return field + " COM LETRAS OU SINAIS";
    // The limit quoted is the PIS length whatever the column, a CPF column included.
    case TProblemKind::pkTooManyDigits:
        return field + " COM MAIS DE " + std::to_string(kPisLength) + " D\xCDGITOS";
    case TProblemKind::pkScientificNotation:
        return field + " EM NOTA\xC7\xC3O CIENT\xCD"
                       "FICA: FORMATE A COLUNA COMO TEXTO NA PLANILHA";
    case TProblemKind::pkNotUnderstood:
        return field + " N\xC3O ENTENDIDO";
    case TProblemKind::pkPisField:
        return PisProblemText(problem.Pis.Problem, problem.Pis.Expected);
    case TProblemKind::pkCpfInvalid:
        return "SEM PIS, E O CPF N\xC3O \xC9 V\xC1LIDO";
    case TProblemKind::pkNoPisNorCpf:
        return "FALTA PIS OU CPF";
    case TProblemKind::pkRepeatedRow:
        return "IGUAL \xC0 " + RepeatedAtText(problem.Repeated);
    case TProblemKind::pkSamePerson:
        // ByCpf tells which number matched, so the operator knows whether to compare the CPF or
        // the PIS of the two rows.
        return (problem.Repeated.ByCpf ? "MESMO CPF DA " : "MESMO PIS DA ") +
               RepeatedAtText(problem.Repeated);
    case TProblemKind::pkMatriculaOther:
        return "MESMA MATRICULA DA " + RepeatedAtText(problem.Repeated) + ", COM OUTRO PIS";
    case TProblemKind::pkFraction:
        return field + " COM CASAS DECIMAIS NA PLANILHA";
    }
    // A kind without a case above still yields the column's name.
    return field;
}

// Takes its sentence from PisProblemText, so a warning in the import and a problem in the list
// describe the same fault in the same words.
std::string PisWarning(const TPisVerdict& verdict) {
    if (verdict.Problem == TPisProblem::ppNone) {
        return {};
    }
    return "AVISO: " + PisProblemText(verdict.Problem, verdict.Expected);
}

std::string ImportCountsMessage(std::size_t imported, std::size_t skipped) {
    return "A IMPORTAR: " + std::to_string(imported) + "    IGNORADAS: " + std::to_string(skipped);
}

// A character with a Windows-1252 byte comes back as that single byte. Any other is written as its
// code point between marks: U+0107 becomes the mark, "107" and the mark again. The result can
// therefore be longer than one character, and must reach the window with both marks in place.
std::string NamedCharacter(char32_t ch) {
    if (const auto byte = EncodeCp1252Char(ch)) {
        return std::string(1, static_cast<char>(*byte));
    }
    return std::string(1, kForeignCharacterMark) + Hex(ch) + kForeignCharacterMark;
}

std::string SheetRowName(std::size_t row) {
    return "LINHA " + std::to_string(row) + " DA PLANILHA";
}

std::string ListLineName(std::size_t line) {
    return "LINHA " + std::to_string(line) + " DA LISTA";
}

// Lists the reading problems first, then those of the cells, joined by "; ". The PIS warning is
// shown only when there are neither, so a row with a problem does not mention its warning.
std::string RowStatusText(const TSheetEntry& entry) {
    std::string text;
    const auto add = [&text](const std::string& part) {
        // The separator goes before each part except the first, so none is left at the end.
        text += (text.empty() ? "" : "; ") + part;
    };
    for (const TReadProblem problem : entry.ReadProblems) {
        add(ReadProblemText(problem, entry.RowNumber));
    }
    for (const TCellProblem& problem : entry.Problems) {
        add(ProblemText(problem));
    }
    return text.empty() ? PisWarning(entry.Pis) : text;
}

// EntryOperation values without a case of their own read as an inclusion, the same fallback
// EntryOperationFromIndex uses.
std::string_view OperationName(TEntryOperation operation) {
    switch (operation) {
    case TEntryOperation::eoEdicao:
        return "EDI\xC7\xC3O";
    case TEntryOperation::eoExclusao:
        return "EXCLUS\xC3O";
    case TEntryOperation::eoInclusao:
        break;
    }
    return "INCLUS\xC3O";
}

namespace {

// The operations the imported lines carry: the one name when they share it, else each with its
// count (a sheet's TIPO column may mix them).
std::string ImportedOperations(const TSheetImport& sheet) {
    std::array<std::size_t, 3> counts{}; // by TEntryOperation, in the TIPO items' order
    for (const TSheetEntry& entry : sheet.Rows) {
        if (entry.Importable()) {
            // The enumerator itself is the index, so the operations must stay numbered from 0
            // without gaps, and the array needs one slot for each.
            ++counts[static_cast<std::size_t>(entry.Entry.Tipo)];
        }
    }
    // Gathered before any text is written, because whether counts are shown depends on how many
    // different operations there are.
    std::vector<std::pair<TEntryOperation, std::size_t>> used;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] > 0) {
            // Turns the position back into an operation, which is right only while
            // EntryOperationFromIndex and the enumerators agree on the order.
            used.emplace_back(EntryOperationFromIndex(static_cast<int>(i)), counts[i]);
        }
    }
    std::string text;
    for (const auto& [operation, count] : used) {
        text += (text.empty() ? "" : ", ") + std::string(OperationName(operation));
        // Five inclusions alone read "INCLUSÃO"; with two exclusions beside them the text is
        // "INCLUSÃO (5), EXCLUSÃO (2)".
        if (used.size() > 1) {
            text += " (" + std::to_string(count) + ")";
        }
    }
    return text;
}

} // namespace

// One pass sorts the rows into skipped and warned; the headings come afterwards, since they need
// the totals. The list line numbers are computed and not looked up, so they are right only if the
// importable rows went into the list in this order, one after another, from `firstListLine` on.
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
        ++listLine;
    }
    // The total comes from the sheet's own Importable field, not from this loop, so that field
    // must match the rows whose Importable() is true.
    std::vector<std::string> lines{"COLABORADORES IMPORTADOS: " + std::to_string(sheet.Importable)};
    // The text is empty when no row was imported, and the line is then left out.
    if (const std::string tipos = ImportedOperations(sheet); !tipos.empty()) {
        lines.push_back("TIPO DAS LINHAS: " + tipos);
    }
    // Adds a heading with its count and then the rows, or nothing at all for an empty group. The
    // strings are moved out, so `warned` and `skipped` must not be read after this.
    const auto add = [&lines](const std::string& heading, std::vector<std::string>& rows) {
        if (!rows.empty()) {
            lines.push_back(heading + std::to_string(rows.size()));
            std::move(rows.begin(), rows.end(), std::back_inserter(lines));
        }
    };
    add("COM AVISO: ", warned);
    add("LINHAS IGNORADAS: ", skipped);
    return lines;
}

// Quotes each character in the order given and keeps repeats, so a caller that wants each one
// named once must remove the duplicates first.
std::string UnmappedCharactersLine(std::size_t line, std::u32string_view characters) {
    std::string named;
    for (const char32_t ch : characters) {
        named += (named.empty() ? "\"" : " \"") + NamedCharacter(ch) + '"';
    }
    return ListProblemLine(line, named);
}

std::string LongListLineMessage(std::size_t line, std::size_t limit) {
    return "A LINHA " + std::to_string(line) + " DO ARQUIVO TEM MAIS DE " + std::to_string(limit) +
           " BYTES: NADA FOI ABERTO.";
}

// `row` is the number shown to the operator, not an index; RowStatusText passes the entry's
// RowNumber. An unreadable character is the case left to the last return.
std::string ReadProblemText(TReadProblem problem, std::size_t row) {
    const std::string n = std::to_string(row);
    switch (problem) {
    case TReadProblem::rpUnclosedQuote:
        return "ASPAS ABERTAS NA LINHA " + n + " E NUNCA FECHADAS";
    case TReadProblem::rpQuoteInsideCell:
        return "ASPAS NO MEIO DE UMA C\xC9LULA NA LINHA " + n;
    case TReadProblem::rpUnreadableCharacter:
        break;
    }
    return "CARACTERE QUE A CODIFICA\xC7\xC3O N\xC3O L\xCA NA LINHA " + n;
}

std::string ShownColumnsNote(std::size_t shown, std::size_t columns) {
    return "MOSTRADAS AS PRIMEIRAS " + std::to_string(shown) + " DE " + std::to_string(columns) +
           " COLUNAS";
}

} // namespace morvela
