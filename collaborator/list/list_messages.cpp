#include "list_messages.h"

#include "record_messages.h"

namespace morvela {

std::string ListByteMessage(std::size_t line) {
    return "A LINHA " + std::to_string(line) +
           " DO ARQUIVO TEM UM BYTE QUE NÃO É TEXTO: NADA FOI ABERTO.";
}

std::string UnmappedCharactersLine(std::size_t line, std::u32string_view characters) {
    std::string named;
    for (const char32_t ch : characters) {
        named += (named.empty() ? "\"" : " \"") + NamedCharacter(ch) + '"';
    }
    return ListProblemLine(line, named);
}

std::string LongListLineMessage(std::size_t line, std::size_t limit) {
    return "A LINHA " + std::to_string(line) + " DO ARQUIVO TEM MAIS DE " + std::to_string(limit) +
           " BYTES: NADA FOI ABERTO.";
}

} // namespace morvela
