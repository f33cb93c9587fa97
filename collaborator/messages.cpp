#include "messages.h"

#include "clock_model.h"

namespace morvela {

std::string HelpMessage() {
    std::string text(kSaveInstructionHeading);
    text += SaveInstructionBody(TClockModel::cmPrisma);
    text += "\r\r";
    text += SaveInstructionBody(TClockModel::cmPrismaSF);
    return text;
}

} // namespace morvela
