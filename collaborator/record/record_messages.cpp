#include "record_messages.h"

#include "clock_model.h"
#include "cp1252.h"
#include "field_rules.h"
#include "record_check.h"

namespace morvela {
namespace {

std::string Hex(char32_t codePoint) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string hex;
    do {
        hex.insert(hex.begin(), kDigits[codePoint % 16]);
        codePoint /= 16;
    } while (codePoint != 0);
    return hex;
}

} // namespace

std::string RefusedCharacterText(char32_t ch) {
    if (ch == char32_t(kFieldSeparator)) {
        return "O CARACTERE \"[\" SEPARA OS CAMPOS NO REL\xD3GIO";
    }
    if (IsControlCharacter(ch)) {
        return "CARACTERE DE CONTROLE (C\xD3"
               "DIGO " +
               std::to_string(ch) + ")";
    }
    return "O CARACTERE \"" + NamedCharacter(ch) + "\" N\xC3O EXISTE NO REL\xD3GIO";
}

std::string HelpMessage() {
    std::string text(kSaveInstructionHeading);
    text += SaveInstructionBody(TClockModel::cmPrisma);
    text += "\r\r";
    text += SaveInstructionBody(TClockModel::cmPrismaSF);
    return text;
}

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
    case TPisProblem::ppNone:
        break;
    }
    return {};
}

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

std::string PisWarning(const TPisVerdict& verdict) {
    if (verdict.Problem == TPisProblem::ppNone) {
        return {};
    }
    return "AVISO: " + PisProblemText(verdict.Problem, verdict.Expected);
}

std::string NamedCharacter(char32_t ch) {
    if (const auto byte = EncodeCp1252Char(ch)) {
        return std::string(1, static_cast<char>(*byte));
    }
    std::string named(1, kForeignCharacterMark);
    named += Hex(ch);
    named += kForeignCharacterMark;
    return named;
}

std::string ListLineName(std::size_t line) {
    return "LINHA " + std::to_string(line) + " DA LISTA";
}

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

} // namespace morvela
