// Every text the commands show the operator, as Windows-1252 bytes ("\r" breaks a line).
#pragma once

#include <string>
#include <string_view>

namespace morvela {

// GERAR, when NOME, PIS or MATRICULA is empty.
inline constexpr std::string_view kIncompleteEntryMessage =
    "PREENCHA OS DADOS CORRETAMENTE:\r NOME - PIS - MATRICULA";

inline constexpr std::string_view kSavedMessagePrefix = "ARQUIVO SALVO COM SUCESSO EM: ";

// The instructions of both clocks, separated by an empty line.
std::string HelpMessage();

} // namespace morvela
