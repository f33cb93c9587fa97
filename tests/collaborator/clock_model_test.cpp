/*
 * Pins the operator-facing texts of each clock model, character for character. An index selects a
 * model, and the model gives the default file name and the saving instruction, which the help
 * message then combines. Lengths of accented texts are counted in characters, since their UTF-8
 * bytes are more.
 */
#include "clock_model.h"
#include "list_messages.h"
#include "record_messages.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace morvela {
namespace {

// The characters of a UTF-8 text, as the operator counts them.
std::size_t Characters(std::string_view utf8) {
    // Skips UTF-8 continuation bytes, 10xxxxxx, so the two bytes of Ç count once.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0u) != 0x80u;
    }));
}

TEST(ClockModel, IndexNameAndInstructionOfEachClock) {
    EXPECT_EQ(ClockModelFromIndex(0), TClockModel::cmPrisma);
    EXPECT_EQ(ClockModelFromIndex(1), TClockModel::cmPrismaSF);
    // An index beyond the known ones falls to the second model.
    EXPECT_EQ(ClockModelFromIndex(7), TClockModel::cmPrismaSF);

    EXPECT_EQ(DefaultFileName(TClockModel::cmPrisma), "prisma_colaborador.txt");
    EXPECT_EQ(DefaultFileName(TClockModel::cmPrismaSF), "rep_colaborador.txt");

    const auto prisma = SaveInstruction(TClockModel::cmPrisma);
    EXPECT_EQ(prisma, "ATENÇÃO:\r\rHENRY PRISMA: Criar pasta \"prisma\" dentro do PEN DRIVE "
                      "e gravar o arquivo dentro.");
    EXPECT_EQ(Characters(prisma), 91U);
    const auto superFacil = SaveInstruction(TClockModel::cmPrismaSF);
    EXPECT_EQ(superFacil,
              "ATENÇÃO:\r\rHENRY PRISMA SUPER FACIL: Gravar o arquivo dentro da RAIZ do PEN DRIVE");
    EXPECT_EQ(Characters(superFacil), 80U);
    // Line breaks in these texts are lone CRs.
    EXPECT_EQ(superFacil.find('\n'), std::string::npos);
}

TEST(Messages, ExactTextsAndLengths) {
    EXPECT_EQ(kIncompleteEntryMessage, "PREENCHA OS DADOS CORRETAMENTE:\r NOME - PIS - MATRICULA");
    EXPECT_EQ(kIncompleteEntryMessage.size(), 55U);
    EXPECT_EQ(kSavedMessagePrefix.size(), 30U);
    EXPECT_EQ(HelpMessage(),
              "ATENÇÃO:\r\rHENRY PRISMA: Criar pasta \"prisma\" dentro do PEN DRIVE e gravar o "
              "arquivo dentro.\r\rHENRY PRISMA SUPER FACIL: Gravar o arquivo dentro da RAIZ do PEN "
              "DRIVE");
    // 91 for the first instruction, 2 CRs, and 70 for the second without its ten-character
    // heading.
    EXPECT_EQ(Characters(HelpMessage()), 163U);
}

} // namespace
} // namespace morvela
