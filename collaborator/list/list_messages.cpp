/*
 * Puts together the operator messages whose text depends on a line number, a count, a time or a
 * set of characters. UnmappedCharactersLine supplies the lines that NearestLettersQuestion lists,
 * and the texts about a recovery copy are built on RecoveryHeading, so that the question and the
 * failures name the copy in the same words. Nothing here keeps state or touches a file.
 */
#include "list_messages.h"

#include "record_messages.h"
#include "recovery_copy.h"

namespace morvela {

std::string ListByteMessage(std::size_t line) {
    return "A LINHA " + std::to_string(line) +
           " DO ARQUIVO TEM UM BYTE QUE NÃO É TEXTO: NADA FOI ABERTO.";
}

std::string UnmappedCharactersLine(std::size_t line, std::u32string_view characters) {
    std::string named;
    for (const char32_t ch : characters) {
        // The space goes before the opening quote of each later character, so the text has none at
        // its end.
        named += (named.empty() ? "\"" : " \"") + NamedCharacter(ch) + '"';
    }
    return ListProblemLine(line, named);
}

std::string NearestLettersQuestion(const std::vector<TUnmappedLine>& unmapped) {
    std::string text = "ESTES CARACTERES NÃO EXISTEM EM WINDOWS-1252, O CÓDIGO DO RELÓGIO:";
    for (std::size_t i = 0; i < unmapped.size() && i < kShownUnmappedLines; ++i) {
        text += '\r' + UnmappedCharactersLine(unmapped[i].Line, unmapped[i].Characters);
    }
    // Inside this test the unsigned subtraction cannot wrap: of 13 lines, 10 are listed and "E
    // MAIS 3 LINHAS" follows.
    if (unmapped.size() > kShownUnmappedLines) {
        text += "\rE MAIS " + std::to_string(unmapped.size() - kShownUnmappedLines) + " LINHAS";
    }
    return text + "\rABRIR COM A LETRA MAIS PRÓXIMA NO LUGAR DE CADA UM (\"Ć\" COMO \"C\")?";
}

std::string LongListLineMessage(std::size_t line, std::size_t limit) {
    return "A LINHA " + std::to_string(line) + " DO ARQUIVO TEM MAIS DE " + std::to_string(limit) +
           " BYTES: NADA FOI ABERTO.";
}

namespace {

std::string RecoveryHeading(std::string_view when) {
    return "HÁ UMA LISTA QUE NÃO FOI GRAVADA, DE " + std::string(when);
}

// `why` comes without a full stop, since one is added after it.
std::string Unrecoverable(std::string_view when, std::string_view why) {
    return RecoveryHeading(when) + ", QUE NÃO PODE SER RECUPERADA: " + std::string(why) +
           ".\rELA FOI GUARDADA EM: ";
}

} // namespace

std::string RecoveryQuestion(std::string_view when, std::size_t lines) {
    return RecoveryHeading(when) + ", COM " + std::to_string(lines) +
           (lines == 1 ? " LINHA" : " LINHAS") + ". RECUPERAR?";
}

std::string UnrecoverableMessage(std::string_view when, TRecoveryShape shape) {
    switch (shape) {
    case TRecoveryShape::rsEmpty:
        return Unrecoverable(when, "O ARQUIVO ESTÁ VAZIO");
    case TRecoveryShape::rsTruncated:
        return Unrecoverable(when, "O ARQUIVO ESTÁ INCOMPLETO");
    case TRecoveryShape::rsNotText:
        return Unrecoverable(when, "O ARQUIVO TEM UM BYTE QUE NÃO É TEXTO");
    // rsDamaged takes the text after the switch, which also gives rsList a return value.
    case TRecoveryShape::rsDamaged:
    case TRecoveryShape::rsList:
        break;
    }
    return Unrecoverable(when, "O ARQUIVO ESTÁ DANIFICADO");
}

std::string UnreadableRecoveryMessage(std::string_view when) {
    return Unrecoverable(when, "O ARQUIVO NÃO PÔDE SER LIDO");
}

std::string FolderInPlaceOfRecoveryMessage(std::string_view when) {
    return Unrecoverable(when, "NO LUGAR DO ARQUIVO HÁ UMA PASTA");
}

} // namespace morvela
