#include "clock_model.h"
#include "list_messages.h"
#include "record_messages.h"

#include <gtest/gtest.h>

namespace morvela {
namespace {

TEST(ClockModel, IndexNameAndInstructionOfEachClock) {
    EXPECT_EQ(ClockModelFromIndex(0), TClockModel::cmPrisma);
    EXPECT_EQ(ClockModelFromIndex(1), TClockModel::cmPrismaSF);
    EXPECT_EQ(ClockModelFromIndex(7), TClockModel::cmPrismaSF);

    EXPECT_EQ(DefaultFileName(TClockModel::cmPrisma), "prisma_colaborador.txt");
    EXPECT_EQ(DefaultFileName(TClockModel::cmPrismaSF), "rep_colaborador.txt");

    const auto prisma = SaveInstruction(TClockModel::cmPrisma);
    EXPECT_EQ(prisma, "ATEN\xC7\xC3O:\r\rHENRY PRISMA: Criar pasta \"prisma\" dentro do PEN DRIVE "
                      "e gravar o arquivo dentro.");
    EXPECT_EQ(prisma.size(), 91U);
    const auto superFacil = SaveInstruction(TClockModel::cmPrismaSF);
    EXPECT_EQ(
        superFacil,
        "ATEN\xC7\xC3O:\r\rHENRY PRISMA SUPER FACIL: Gravar o arquivo dentro da RAIZ do PEN DRIVE");
    EXPECT_EQ(superFacil.size(), 80U);
    EXPECT_EQ(superFacil.find('\n'), std::string::npos);
}

TEST(Messages, ExactTextsAndLengths) {
    EXPECT_EQ(kIncompleteEntryMessage, "PREENCHA OS DADOS CORRETAMENTE:\r NOME - PIS - MATRICULA");
    EXPECT_EQ(kIncompleteEntryMessage.size(), 55U);
    EXPECT_EQ(kSavedMessagePrefix.size(), 30U);
    EXPECT_EQ(
        HelpMessage(),
        "ATEN\xC7\xC3O:\r\rHENRY PRISMA: Criar pasta \"prisma\" dentro do PEN DRIVE e gravar o "
        "arquivo dentro.\r\rHENRY PRISMA SUPER FACIL: Gravar o arquivo dentro da RAIZ do PEN "
        "DRIVE");
    EXPECT_EQ(HelpMessage().size(), 163U);
}

} // namespace
} // namespace morvela
