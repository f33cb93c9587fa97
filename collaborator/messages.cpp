#include "messages.h"

#include "clock_model.h"

namespace morvela {

std::string HelpMessage() {
    std::string text(SaveInstruction(TClockModel::cmPrisma));
    text += "\r\r";
    text += SaveInstruction(TClockModel::cmPrismaSF).substr(kSaveInstructionHeading.size());
    return text;
}

} // namespace morvela
