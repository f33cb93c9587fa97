/*
 * Builds the operator's messages that carry a number: a size limit or a count of files.
 */
#include "common_messages.h"

namespace morvela {

std::string TooLargeFileMessage(std::uint64_t maxBytes) {
    return "O ARQUIVO TEM MAIS DE " + MegabytesText(maxBytes) + " MB: ";
}

std::string MegabytesText(std::uint64_t bytes) {
    // Whole division drops the remainder: 1572864 bytes give "1".
    return std::to_string(bytes / (std::uint64_t{1024} * 1024));
}

std::string ManyDroppedFilesMessage(std::size_t count) {
    return "SOLTE UM ARQUIVO POR VEZ (" + std::to_string(count) + " ARQUIVOS FORAM SOLTOS).";
}

} // namespace morvela
