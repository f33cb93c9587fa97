/*
 * Maps a list index to a clock model, -1 included, and a model to its file name.
 */
#include "clock_model.h"

namespace morvela {

TClockModel ClockModelFromIndex(int index) {
    return index == 0 ? TClockModel::cmPrisma : TClockModel::cmPrismaSF;
}

std::string_view DefaultFileName(TClockModel model) {
    return model == TClockModel::cmPrisma ? "prisma_colaborador.txt" : "rep_colaborador.txt";
}

} // namespace morvela
