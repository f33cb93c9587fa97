#include "messages.h"

#include "clock_model.h"
#include "record.h"
#include "record_check.h"

namespace morvela {

std::string HelpMessage() {
    std::string text(kSaveInstructionHeading);
    text += SaveInstructionBody(TClockModel::cmPrisma);
    text += "\r\r";
    text += SaveInstructionBody(TClockModel::cmPrismaSF);
    return text;
}

std::string LineProblemText(TLineProblemCode code, std::size_t number) {
    const std::string n = std::to_string(number);
    switch (code) {
    case TLineProblemCode::pcFieldCount:
        return "A LINHA TEM " + n + (number == 1 ? " CAMPO" : " CAMPOS") +
               " SEPARADOS POR \"[\": O REL\xD3GIO ESPERA 6.";
    case TLineProblemCode::pcOperation:
        return "O PRIMEIRO CAMPO DEVE SER 1+1+I, 1+1+A OU 1+1+E.";
    case TLineProblemCode::pcPisDigits:
        return "O PIS DEVE TER 12 D\xCDGITOS, O PRIMEIRO 0: OS 11 DO PIS E UM 0 \xC0 FRENTE.";
    case TLineProblemCode::pcPisZero:
        return "O PIS EST\xC1 ZERADO.";
    case TLineProblemCode::pcPisCheckDigit:
        return "O D\xCDGITO VERIFICADOR DO PIS N\xC3O CONFERE: O \xDALTIMO DEVERIA SER " + n + ".";
    case TLineProblemCode::pcPisLooksLikeCpf:
        return "O N\xDAMERO NO PIS PARECE UM CPF, N\xC3O UM PIS: COMO PIS, O \xDALTIMO D\xCDGITO "
               "DEVERIA SER " +
               n + ".";
    case TLineProblemCode::pcNomeEmpty:
        return "O NOME EST\xC1 VAZIO.";
    case TLineProblemCode::pcNomeBlank:
        return "O NOME S\xD3 TEM ESPA\xC7OS.";
    case TLineProblemCode::pcNomeTooLong:
        return "O NOME TEM " + n + " CARACTERES: O LIMITE \xC9 " + std::to_string(kNomeLength) +
               ".";
    case TLineProblemCode::pcFingerprintFlag:
        return "O QUARTO CAMPO (VERIFICA DIGITAL) DEVE SER 0 OU 1.";
    case TLineProblemCode::pcFifthField:
        return "O QUINTO CAMPO DEVE SER 1.";
    case TLineProblemCode::pcMatriculaEmpty:
        return "A MATRICULA EST\xC1 VAZIA.";
    case TLineProblemCode::pcMatriculaTooLong:
        return "A MATRICULA TEM " + n + " CARACTERES: O LIMITE \xC9 " +
               std::to_string(kMatriculaLength) + ".";
    case TLineProblemCode::pcEmptyLine:
        return "LINHA VAZIA.";
    case TLineProblemCode::pcDuplicatePis:
        return "O MESMO PIS EST\xC1 NA LINHA " + n + ".";
    case TLineProblemCode::pcMatriculaUnderTwoPis:
        return "A MESMA MATRICULA EST\xC1 NA LINHA " + n + ", COM OUTRO PIS.";
    }
    return {};
}

std::string ListProblemLine(std::size_t line, std::string_view problem) {
    return "LINHA " + std::to_string(line) + ": " + std::string(problem);
}

std::string MoreProblemsLine(std::size_t count) {
    return "E MAIS " + std::to_string(count) + ".";
}

} // namespace morvela
