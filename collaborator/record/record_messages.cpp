/*
 * Turns problem codes, operations and clock models into the Portuguese texts the operator reads.
 * LineProblemText is the way in for a problem of a list line and passes those of the PIS field on
 * to PisProblemText. Limits and field counts are taken from the constants the checks use, so a
 * changed limit changes its text too. The functions keep no state: fixed texts come back as views
 * of literals, composed ones as new strings.
 */
#include "record_messages.h"

#include "clock_model.h"
#include "field_rules.h"
#include "record_check.h"
#include "utf8.h"

namespace morvela {
std::string RefusedCharacterText(char32_t ch) {
    // The separator is tested first; otherwise it would fall through to the last text and be told
    // as a character the clock does not have.
    if (ch == char32_t(kFieldSeparator)) {
        return "O CARACTERE \"[\" SEPARA OS CAMPOS NO RELÓGIO";
    }
    if (IsControlCharacter(ch)) {
        // Shown by its code, as it may have no visible shape. to_string prints a char32_t as a
        // decimal number, so code point 9 reads "CÓDIGO 9".
        return "CARACTERE DE CONTROLE (CÓDIGO " + std::to_string(ch) + ")";
    }
    return "O CARACTERE \"" + NamedCharacter(ch) + "\" NÃO EXISTE NO RELÓGIO";
}

// Any model other than cmPrisma gets the second name. SaveInstructionBody and
// ClockModelDescription choose the same way, so a third model would need a case in all three.
std::string_view ClockModelName(TClockModel model) {
    return model == TClockModel::cmPrisma ? "PRISMA" : "PRISMA SUPER FACIL";
}

std::string SaveInstructionBody(TClockModel model) {
    const std::string clock = "HENRY " + std::string(ClockModelName(model)) + ": ";
    if (model == TClockModel::cmPrisma) {
        return clock + "Criar pasta \"prisma\" dentro do PEN DRIVE e gravar o arquivo dentro.";
    }
    return clock + "Gravar o arquivo dentro da RAIZ do PEN DRIVE";
}

std::string SaveInstruction(TClockModel model) {
    return std::string(kSaveInstructionHeading) + SaveInstructionBody(model);
}

// Uses SaveInstructionBody for both models, because SaveInstruction would repeat the heading
// before the second one.
std::string HelpMessage() {
    std::string text(kSaveInstructionHeading);
    text += SaveInstructionBody(TClockModel::cmPrisma);
    text += "\r\r";
    text += SaveInstructionBody(TClockModel::cmPrismaSF);
    return text;
}

std::string NomeFieldDescription() {
    return "Nome do colaborador, até " + std::to_string(kNomeLength) + " caracteres, em maiúsculas";
}

std::string PisFieldDescription() {
    return "PIS do colaborador, até " + std::to_string(kPisLength) +
           " caracteres; completado com zeros à esquerda ao sair do campo";
}

std::string MatriculaFieldDescription() {
    return "Matrícula do colaborador, até " + std::to_string(kMatriculaLength) + " caracteres";
}

// The switch has no default, so a compiler can warn when an operation is added without a text.
// Until then such a value would read as an inclusion.
std::string_view OperationDescription(TEntryOperation operation) {
    switch (operation) {
    case TEntryOperation::eoEdicao:
        return "Alterar os dados do colaborador no relógio";
    case TEntryOperation::eoExclusao:
        return "Excluir o colaborador do relógio";
    case TEntryOperation::eoInclusao:
        break;
    }
    return "Incluir o colaborador no relógio";
}

// The folder named here says in other words what SaveInstructionBody tells; the two have to change
// together.
std::string ClockModelDescription(TClockModel model) {
    return "HENRY " + std::string(ClockModelName(model)) + ": arquivo " +
           std::string(DefaultFileName(model)) +
           (model == TClockModel::cmPrisma ? ", na pasta prisma do pen drive"
                                           : ", na raiz do pen drive");
}

// A check digit that fails is told as a number to confirm, never as the digit that would pass:
// typing that digit makes a wrong number look right to every clock.
std::string PisProblemText(TPisProblem problem) {
    // The parameter is the problem alone, without the verdict's Expected digit, which keeps that
    // digit out of these texts. ppNone gives an empty string.
    switch (problem) {
    case TPisProblem::ppNotTwelveDigits:
        return "O PIS DEVE TER " + std::to_string(kPisLength) +
               " DÍGITOS: UM 0 E OS 11 DO PIS (OU, SEM PIS, 8 OU 9 E O CPF).";
    case TPisProblem::ppAllZeros:
        return "O PIS ESTÁ ZERADO.";
    case TPisProblem::ppFirstDigit:
        return "O PRIMEIRO DÍGITO DO PIS DEVE SER 0 (PIS), 8 OU 9 (SEM PIS: CPF).";
    case TPisProblem::ppPisCheckDigit:
        return std::string(kPisCheckDigitMessage);
    case TPisProblem::ppLooksLikeCpf:
        return "O NÚMERO NO PIS PARECE UM CPF, NÃO UM PIS: CONFIRA O PIS NO CADASTRO DO "
               "EMPREGADO. SE NÃO HÁ PIS, CONVERTA O CPF PARA A FORMA 8 OU 9 (MENU DO CAMPO PIS "
               "OU DA LISTA).";
    case TPisProblem::ppCpfInvalid:
        return "SEM PIS (FORMA 9): O CPF DEPOIS DO 9 NÃO É VÁLIDO.";
    case TPisProblem::ppCpf8Digit:
        return "SEM PIS (FORMA 8): O DÍGITO VERIFICADOR NÃO CONFERE: CONFIRA O CPF NO CADASTRO "
               "DO EMPREGADO E CONVERTA DE NOVO.";
    case TPisProblem::ppNone:
        break;
    }
    return {};
}

// Expects the eleven bare digits, as CpfOfField gives them: "01234567890" is shown as
// "012.345.678-90". With fewer than nine characters one of the substr calls throws
// std::out_of_range.
std::string CpfFieldNote(std::string_view cpf, TPisForm form) {
    std::string shown(cpf.substr(0, 3));
    shown += '.';
    shown += cpf.substr(3, 3);
    shown += '.';
    shown += cpf.substr(6, 3);
    shown += '-';
    shown += cpf.substr(9);
    // Every form but pfCpf9 is told as form 8; CheckLine calls this only for forms 9 and 8.
    return "SEM PIS: CPF " + shown + (form == TPisForm::pfCpf9 ? " (FORMA 9)" : " (FORMA 8)");
}

std::string NamedCharacter(char32_t ch) {
    return Utf8Of(ch);
}

// The number is printed as given, so the caller passes it already counted from 1.
std::string ListLineName(std::size_t line) {
    return "LINHA " + std::to_string(line) + " DA LISTA";
}

std::string_view OperationName(TEntryOperation operation) {
    switch (operation) {
    case TEntryOperation::eoEdicao:
        return "EDIÇÃO";
    case TEntryOperation::eoExclusao:
        return "EXCLUSÃO";
    case TEntryOperation::eoInclusao:
        break;
    }
    return "INCLUSÃO";
}

// What Number means depends on the code: fields for pcFieldCount, characters for the two length
// problems, another line's number for the three across lines. The other codes leave it out of
// their text.
std::string LineProblemText(const TLineProblem& problem) {
    const std::size_t number = problem.Number;
    const std::string n = std::to_string(number);
    switch (problem.Code) {
    case TLineProblemCode::pcFieldCount:
        // A line without any separator has one field and needs the singular: "1 CAMPO", but "5
        // CAMPOS" and "7 CAMPOS".
        return "A LINHA TEM " + n + (number == 1 ? " CAMPO" : " CAMPOS") +
               " SEPARADOS POR \"[\": O RELÓGIO ESPERA " + std::to_string(std::size_t{rfCount}) +
               ".";
    case TLineProblemCode::pcOperation:
        return "O PRIMEIRO CAMPO DEVE SER 1+1+I, 1+1+A OU 1+1+E.";
    // Pis is read for this code only; elsewhere it keeps its default, ppNone.
    case TLineProblemCode::pcPis:
        return PisProblemText(problem.Pis);
    case TLineProblemCode::pcNomeEmpty:
        return "O NOME ESTÁ VAZIO.";
    case TLineProblemCode::pcNomeBlank:
        return "O NOME SÓ TEM ESPAÇOS.";
    case TLineProblemCode::pcNomeTooLong:
        // The limit is the constant CheckNome compares with, so 51 characters is the shortest name
        // told as too long.
        return "O NOME TEM " + n + " CARACTERES: O LIMITE É " + std::to_string(kNomeLength) + ".";
    case TLineProblemCode::pcNomeEdgeBlank:
        return "O NOME COMEÇA OU TERMINA COM ESPAÇO, QUE O RELÓGIO GUARDA.";
    case TLineProblemCode::pcFingerprintFlag:
        return "O QUARTO CAMPO (VERIFICA DIGITAL) DEVE SER 0 OU 1.";
    case TLineProblemCode::pcFifthField:
        return "O QUINTO CAMPO DEVE SER 1.";
    case TLineProblemCode::pcMatriculaEmpty:
        return "A MATRICULA ESTÁ VAZIA.";
    case TLineProblemCode::pcMatriculaTooLong:
        return "A MATRICULA TEM " + n + " CARACTERES: O LIMITE É " +
               std::to_string(kMatriculaLength) + ".";
    case TLineProblemCode::pcMatriculaEdgeBlank:
        return "A MATRICULA COMEÇA OU TERMINA COM ESPAÇO, QUE O RELÓGIO GUARDA.";
    case TLineProblemCode::pcEmptyLine:
        return "LINHA VAZIA.";
    case TLineProblemCode::pcDuplicatePis:
        // CheckAcrossLines has already turned the index into a number from 1, so adding 1 here
        // would name the wrong line.
        return "O MESMO PIS ESTÁ NA LINHA " + n + ".";
    case TLineProblemCode::pcDuplicateCpf:
        return "A MESMA PESSOA (MESMO CPF) ESTÁ NA LINHA " + n + ".";
    case TLineProblemCode::pcMatriculaUnderTwoPis:
        return "A MESMA MATRICULA ESTÁ NA LINHA " + n + ", COM OUTRO PIS.";
    }
    // Each code returns above, so only a value outside the enumeration gets here, and its text is
    // empty.
    return {};
}

// ListCheckSummary calls this for each problem, so a line with three problems appears three times,
// each time under its own number.
std::string ListProblemLine(std::size_t line, std::string_view problem) {
    return "LINHA " + std::to_string(line) + ": " + std::string(problem);
}

} // namespace morvela
