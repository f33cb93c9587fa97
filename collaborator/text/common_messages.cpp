#include "common_messages.h"

namespace morvela {

std::string ManyDroppedFilesMessage(std::size_t count) {
    return "SOLTE UM ARQUIVO POR VEZ (" + std::to_string(count) + " ARQUIVOS FORAM SOLTOS).";
}

} // namespace morvela
