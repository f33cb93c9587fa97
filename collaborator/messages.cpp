#include "messages.h"

#include "clock_model.h"

namespace morvela {

std::string HelpMessage() {
    static constexpr std::string_view kHeading = "ATEN\xC7\xC3O:\r\r";
    std::string text(SaveInstruction(TClockModel::cmPrisma));
    text += "\r\r";
    text += SaveInstruction(TClockModel::cmPrismaSF).substr(kHeading.size());
    return text;
}

} // namespace morvela
