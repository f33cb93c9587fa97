// Words every window shares, and what reading a file the operator chose can find, in UTF-8. Texts
// that end with ": " are followed by the file's path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace morvela {

// The open dialogs' last file type, and the answers and button of every question and wait.
inline constexpr std::string_view kAllFilesType = "TODOS";
inline constexpr std::string_view kYes = "SIM";
inline constexpr std::string_view kNo = "NÃO";
inline constexpr std::string_view kCancelButton = "CANCELAR";

// Reading a file the operator chose or dropped, and what the reading found.
inline constexpr std::string_view kEmptyFileMessage = "O ARQUIVO ESTÁ VAZIO: ";
// "O ARQUIVO TEM MAIS DE 50 MB: " for a limit of 50 MB.
std::string TooLargeFileMessage(std::uint64_t maxBytes);
inline constexpr std::string_view kUnreadableFileMessage = "NÃO FOI POSSÍVEL LER O ARQUIVO: ";
inline constexpr std::string_view kNotRegularFileMessage = "NÃO É UM ARQUIVO COMUM: ";

// A limit in bytes as the operator is told it, in whole megabytes: "50".
std::string MegabytesText(std::uint64_t bytes);

// Files dropped on the window together: none of them opens.
// "SOLTE UM ARQUIVO POR VEZ (n ARQUIVOS FORAM SOLTOS)."
std::string ManyDroppedFilesMessage(std::size_t count);

// Over the progress bar of a read that takes long.
inline constexpr std::string_view kReadingFileMessage = "LENDO O ARQUIVO: ";

// F1 and the list's menu: the operator's guide inside the program, and its window's title.
inline constexpr std::string_view kHelpCaption = "AJUDA";
inline constexpr std::string_view kGuideTitle = "GUIA DO OPERADOR";

// Ctrl+F: finding text in the list.
inline constexpr std::string_view kFindCaption = "LOCALIZAR";
inline constexpr std::string_view kFindPlaceholder = "LOCALIZAR NA LISTA";
inline constexpr std::string_view kFindNext = "PRÓXIMA";
inline constexpr std::string_view kFindPrevious = "ANTERIOR";
inline constexpr std::string_view kFindDescription =
    "Enter vai ao próximo, Shift+Enter ao anterior, Esc fecha";

} // namespace morvela
