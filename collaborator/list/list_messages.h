// What opening, checking and saving a list tell the operator, as Windows-1252 bytes ("\r" breaks
// a line). Texts that end with ": " are followed by the file's path.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvela {

// GRAVAR, once the file is on the drive.
inline constexpr std::string_view kSavedMessagePrefix = "ARQUIVO SALVO COM SUCESSO EM: ";
// The progress bars of a long GRAVAR, followed by the file's path, and of a long opening.
inline constexpr std::string_view kSavingListMessage = "GRAVANDO O ARQUIVO: ";
inline constexpr std::string_view kOpeningListMessage = "ABRINDO A LISTA...";

// Ctrl+O: opening a saved list.
inline constexpr std::string_view kOpenListAction = "Abrir lista";
inline constexpr std::string_view kOpenListTitle = "ABRIR LISTA";
inline constexpr std::string_view kReplaceListQuestion = "SUBSTITUIR A LISTA ATUAL?";
inline constexpr std::string_view kOpenAsListQuestion =
    "ESTE ARQUIVO \xC9 UMA LISTA GRAVADA.\rABRIR COMO LISTA?";

// "A LINHA n DO ARQUIVO TEM UM BYTE QUE N\xC3O \xC9 TEXTO: NADA FOI ABERTO."
std::string ListByteMessage(std::size_t line);

// The list's context menu entries of F8 and Shift+F8.
inline constexpr std::string_view kNextMarkedCaption = "Pr\xF3xima linha marcada";
inline constexpr std::string_view kPreviousMarkedCaption = "Linha marcada anterior";

// What the empty list shows until its first character: how to fill it, and the check.
inline constexpr std::string_view kListPlaceholder =
    "A LISTA EST\xC1 VAZIA. PARA FORM\xC1-LA:\r"
    "- PREENCHA NOME, PIS E MATRICULA ACIMA E CLIQUE EM GERAR;\r"
    "- CTRL+I: IMPORTE UMA PLANILHA;\r"
    "- CTRL+SHIFT+V: COLE C\xC9LULAS COPIADAS DE UMA PLANILHA;\r"
    "- CTRL+O: ABRA UMA LISTA GRAVADA.\r"
    "CTRL+L VERIFICA A LISTA.";

// The list's context menu entry, whose shortcut is Ctrl+L.
inline constexpr std::string_view kVerifyListCaption = "Verificar lista";

// A file opened as a list that is none.
inline constexpr std::string_view kNotAListQuestion =
    "ESTE ARQUIVO N\xC3O \xC9 UMA LISTA. IMPORTAR COMO PLANILHA?";

// A list that a text editor saved again as UTF-8, and the lines of its characters that
// Windows-1252 has no byte for (UnmappedCharactersLine).
inline constexpr std::string_view kUtf8ListQuestion =
    "O ARQUIVO EST\xC1 EM UTF-8. ABRIR CONVERTENDO PARA WINDOWS-1252?";
inline constexpr std::string_view kUnmappedCharactersHeading =
    "ESTES CARACTERES N\xC3O EXISTEM EM WINDOWS-1252, O C\xD3"
    "DIGO DO REL\xD3GIO: NADA FOI ABERTO.";

// "LINHA 3: "ć" "ş"", each character named (NamedCharacter).
std::string UnmappedCharactersLine(std::size_t line, std::u32string_view characters);

// "A LINHA n DO ARQUIVO TEM MAIS DE 1000 BYTES: NADA FOI ABERTO."
std::string LongListLineMessage(std::size_t line, std::size_t limit);

} // namespace morvela
