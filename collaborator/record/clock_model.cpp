#include "clock_model.h"

namespace morvela {

TClockModel ClockModelFromIndex(int index) {
    return index == 0 ? TClockModel::cmPrisma : TClockModel::cmPrismaSF;
}

std::string_view DefaultFileName(TClockModel model) {
    return model == TClockModel::cmPrisma ? "prisma_colaborador.txt" : "rep_colaborador.txt";
}

std::string_view SaveInstructionBody(TClockModel model) {
    if (model == TClockModel::cmPrisma) {
        return "HENRY PRISMA: Criar pasta \"prisma\" dentro do PEN DRIVE e gravar o arquivo "
               "dentro.";
    }
    return "HENRY PRISMA SUPER FACIL: Gravar o arquivo dentro da RAIZ do PEN DRIVE";
}

std::string SaveInstruction(TClockModel model) {
    std::string text(kSaveInstructionHeading);
    text += SaveInstructionBody(model);
    return text;
}

} // namespace morvela
