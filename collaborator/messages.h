// Every text the commands show the operator, as Windows-1252 bytes ("\r" breaks a line).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvela {

enum class TLineProblemCode;

// GERAR, when NOME, PIS or MATRICULA is empty.
inline constexpr std::string_view kIncompleteEntryMessage =
    "PREENCHA OS DADOS CORRETAMENTE:\r NOME - PIS - MATRICULA";

inline constexpr std::string_view kSavedMessagePrefix = "ARQUIVO SALVO COM SUCESSO EM: ";

// The instructions of both clocks, separated by an empty line.
std::string HelpMessage();

// What one problem of a list line means for the clock. `number` is what the text counts: the
// fields of the line, the expected check digit, the characters of the value, or the other line.
std::string LineProblemText(TLineProblemCode code, std::size_t number = 0);

// "Verificar lista": the box's first line, and how each problem and the rest are told.
inline constexpr std::string_view kListWithoutProblems = "LISTA SEM PROBLEMAS.";
inline constexpr std::string_view kListProblemsHeading = "PROBLEMAS NA LISTA:";
std::string ListProblemLine(std::size_t line, std::string_view problem);
std::string MoreProblemsLine(std::size_t count);

// The list's context menu entry, whose shortcut is Ctrl+L.
inline constexpr std::string_view kVerifyListCaption = "Verificar lista";

} // namespace morvela
