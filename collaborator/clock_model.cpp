/*
 * Maps a list index to a clock model, and a model to its default file name and the saving
 * instruction, in Windows-1252, shown for it.
 */
#include "clock_model.h"

namespace morvela {

TClockModel ClockModelFromIndex(int index) {
    // Any index but 0, a negative one included, gives cmPrismaSF.
    return index == 0 ? TClockModel::cmPrisma : TClockModel::cmPrismaSF;
}

std::string_view DefaultFileName(TClockModel model) {
    return model == TClockModel::cmPrisma ? "prisma_colaborador.txt" : "rep_colaborador.txt";
}

std::string_view SaveInstruction(TClockModel model) {
    // \xC7\xC3 is "ÇÃ" in Windows-1252.
    if (model == TClockModel::cmPrisma) {
        return "ATEN\xC7\xC3O:\r\rHENRY PRISMA: Criar pasta \"prisma\" dentro do PEN DRIVE e "
               "gravar o arquivo dentro.";
    }
    return "ATEN\xC7\xC3O:\r\rHENRY PRISMA SUPER FACIL: Gravar o arquivo dentro da RAIZ do PEN "
           "DRIVE";
}

} // namespace morvela
