// What opening, checking and saving a list tell the operator, in UTF-8 ("\r" breaks a line). Texts
// that end with ": " are followed by the file's path.
#pragma once

#include "list_opening.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvela {

// What a screen reader says of the window, its buttons and the list.
inline constexpr std::string_view kWindowDescription =
    "Lista de colaboradores para os relógios de ponto HENRY PRISMA e PRISMA SUPER FACIL";
inline constexpr std::string_view kGenerateDescription =
    "Acrescenta o colaborador ao fim da lista e limpa os campos";
inline constexpr std::string_view kSaveDescription =
    "Grava a lista no arquivo que o relógio importa do pen drive";
inline constexpr std::string_view kClearDescription = "Apaga a lista inteira, sem perguntar";
inline constexpr std::string_view kListDescription =
    "Uma linha por colaborador, na ordem em que foram gerados; pode ser editada à mão";

// GRAVAR, once the file is on the drive.
inline constexpr std::string_view kSavedMessagePrefix = "ARQUIVO SALVO COM SUCESSO EM: ";
// The progress bars of a long GRAVAR, followed by the file's path, and of a long opening.
inline constexpr std::string_view kSavingListMessage = "GRAVANDO O ARQUIVO: ";
inline constexpr std::string_view kOpeningListMessage = "ABRINDO A LISTA...";

// Ctrl+O: opening a saved list.
inline constexpr std::string_view kOpenListAction = "ABRIR LISTA";
inline constexpr std::string_view kOpenListTitle = "ABRIR LISTA";
inline constexpr std::string_view kReplaceListQuestion = "SUBSTITUIR A LISTA ATUAL?";
inline constexpr std::string_view kOpenAsListQuestion =
    "ESTE ARQUIVO É UMA LISTA GRAVADA.\rABRIR COMO LISTA?";

// "A LINHA n DO ARQUIVO TEM UM BYTE QUE NÃO É TEXTO: NADA FOI ABERTO."
std::string ListByteMessage(std::size_t line);

// The list's context menu entries of F8 and Shift+F8.
inline constexpr std::string_view kNextMarkedCaption = "PRÓXIMA LINHA MARCADA";
inline constexpr std::string_view kPreviousMarkedCaption = "LINHA MARCADA ANTERIOR";

// What the empty list shows until its first character: how to fill it, and the check.
inline constexpr std::string_view kListPlaceholder =
    "A LISTA ESTÁ VAZIA. PARA FORMÁ-LA:\r"
    "- PREENCHA NOME, PIS E MATRICULA ACIMA E CLIQUE EM GERAR;\r"
    "- CTRL+I: IMPORTE UMA PLANILHA;\r"
    "- CTRL+SHIFT+V: COLE CÉLULAS COPIADAS DE UMA PLANILHA;\r"
    "- CTRL+O: ABRA UMA LISTA GRAVADA.\r"
    "CTRL+L VERIFICA A LISTA.";

// The list's context menu entry, whose shortcut is Ctrl+L.
inline constexpr std::string_view kVerifyListCaption = "VERIFICAR LISTA";

// A file opened as a list that is none.
inline constexpr std::string_view kNotAListQuestion =
    "ESTE ARQUIVO NÃO É UMA LISTA. IMPORTAR COMO PLANILHA?";

// A list that a text editor saved again as UTF-8, and the lines of its characters that
// Windows-1252 has no byte for (UnmappedCharactersLine).
inline constexpr std::string_view kUtf8ListQuestion =
    "O ARQUIVO ESTÁ EM UTF-8. ABRIR CONVERTENDO PARA WINDOWS-1252?";
inline constexpr std::string_view kUnmappedCharactersHeading =
    "ESTES CARACTERES NÃO EXISTEM EM WINDOWS-1252, O CÓDIGO DO RELÓGIO: NADA FOI ABERTO.";

// "LINHA 3: "ć" "ş"", each character named (NamedCharacter).
std::string UnmappedCharactersLine(std::size_t line, std::u32string_view characters);

// A UTF-8 list whose characters without a byte are all letters with marks: the lines that hold
// them (the first kShownUnmappedLines, then how many more), and whether to open it with the
// nearest letters instead ("Ć" as "C").
inline constexpr std::size_t kShownUnmappedLines = 10;
std::string NearestLettersQuestion(const std::vector<TUnmappedLine>& unmapped);

// "A LINHA n DO ARQUIVO TEM MAIS DE 1000 BYTES: NADA FOI ABERTO."
std::string LongListLineMessage(std::size_t line, std::size_t limit);

// A list that was never saved, kept from an earlier run: the question at start, with the time of
// its copy as "dd/mm/aaaa hh:mm" and its number of lines.
std::string RecoveryQuestion(std::string_view when, std::size_t lines);
// Such a copy that cannot be read back, why, and (after the text) where it was put aside.
enum class TRecoveryShape;
std::string UnrecoverableMessage(std::string_view when, TRecoveryShape shape);
std::string UnreadableRecoveryMessage(std::string_view when);
std::string FolderInPlaceOfRecoveryMessage(std::string_view when);
// The data folder cannot take the copy; once a run, followed by the folder.
inline constexpr std::string_view kRecoveryUnavailablePrefix =
    "NÃO É POSSÍVEL GUARDAR UMA CÓPIA DA LISTA ENQUANTO ELA NÃO FOR GRAVADA: "
    "GRAVE A LISTA PARA NÃO PERDÊ-LA.\rPASTA: ";

} // namespace morvela
