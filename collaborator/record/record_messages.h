// What the record's fields and a list line's check tell the operator, in UTF-8 ("\r" breaks a
// line).
#pragma once

#include "clock_model.h"
#include "pis_field.h"
#include "record.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace morvela {

struct TLineProblem;

// GERAR, when NOME, PIS or MATRICULA is empty.
inline constexpr std::string_view kIncompleteEntryMessage =
    "PREENCHA OS DADOS CORRETAMENTE:\r NOME - PIS - MATRICULA";

// The clock's name as the save dialog's file types give it: PRISMA, PRISMA SUPER FACIL.
std::string_view ClockModelName(TClockModel model);

// The heading every instruction begins with: "ATENÇÃO:" and an empty line.
inline constexpr std::string_view kSaveInstructionHeading = "ATENÇÃO:\r\r";
// Where the clock expects the file on the USB drive, without the heading.
std::string SaveInstructionBody(TClockModel model);
// The heading and the body, as told to the operator before saving.
std::string SaveInstruction(TClockModel model);
// The instructions of both clocks, separated by an empty line.
std::string HelpMessage();

// What a screen reader says of the entry controls and the clock's choice.
std::string NomeFieldDescription();
std::string PisFieldDescription();
std::string MatriculaFieldDescription();
inline constexpr std::string_view kTipoDescription =
    "Operação que o relógio fará com o colaborador";
// Each TIPO item's, in the items' order.
std::string_view OperationDescription(TEntryOperation operation);
inline constexpr std::string_view kVerificaDigitalDescription =
    "Marcado, o relógio confere a impressão digital do colaborador";
inline constexpr std::string_view kClockModelDescription =
    "Modelo do relógio: decide o nome do arquivo e onde gravá-lo no pen drive";
// Each RELOGIO item's: the clock, its file's name and where the file goes.
std::string ClockModelDescription(TClockModel model);
inline constexpr std::string_view kHelpDescription =
    "Mostra onde gravar o arquivo para cada modelo de relógio";

// What is wrong with a PIS field.
std::string PisProblemText(TPisProblem problem);
inline constexpr std::string_view kPisCheckDigitMessage =
    "O DÍGITO VERIFICADOR DO PIS NÃO CONFERE: CONFIRA O NÚMERO NO CADASTRO DO EMPREGADO.";

// "SEM PIS: CPF 123.456.789-09 (FORMA 8)": what a field in a CPF form holds.
std::string CpfFieldNote(std::string_view cpf, TPisForm form);

// A character named in a message, whether the code page has it or not.
std::string NamedCharacter(char32_t ch);
// Why a field refuses a character, naming it.
std::string RefusedCharacterText(char32_t ch);

// "LINHA 203 DA LISTA".
std::string ListLineName(std::size_t line);

// INCLUSÃO, EDIÇÃO or EXCLUSÃO, as the TIPO choices name the operation.
std::string_view OperationName(TEntryOperation operation);

// What one problem of a list line means for the clock.
std::string LineProblemText(const TLineProblem& problem);
// "LINHA 3: ...": a problem as the list's check tells it, under its line's number.
std::string ListProblemLine(std::size_t line, std::string_view problem);

// "VERIFICAR LISTA": the box's first line, how each problem is told, and the keys under them.
inline constexpr std::string_view kListWithoutProblems = "LISTA SEM PROBLEMAS.";
inline constexpr std::string_view kListProblemsHeading = "PROBLEMAS NA LISTA:";
inline constexpr std::string_view kMarkedLineKeys =
    "F8 LEVA À PRÓXIMA LINHA MARCADA E SHIFT+F8 À ANTERIOR.";

// An employee without a PIS: the CPF written into the PIS field in one of its two forms, from the
// PIS field's menu (Ctrl+8, Ctrl+9) or, for a line whose PIS looks like a CPF, the list's.
inline constexpr std::string_view kCpfForm8Caption = "CONVERTER CPF PARA A FORMA 8 (SEM PIS)";
inline constexpr std::string_view kCpfForm9Caption = "CONVERTER CPF PARA A FORMA 9 (SEM PIS)";
inline constexpr std::string_view kCpfForm8AllCaption =
    "CONVERTER PARA A FORMA 8 TODOS OS CPF NO LUGAR DO PIS";
inline constexpr std::string_view kNotACpfMessage =
    "O CAMPO PIS NÃO TEM UM CPF VÁLIDO: DIGITE OS 11 DÍGITOS DO CPF E CONVERTA.";

} // namespace morvela
