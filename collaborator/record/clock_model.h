// The two time clocks a list file is written for, and what differs between them.
#pragma once

#include <string_view>

namespace morvela {

enum class TClockModel { cmPrisma, cmPrismaSF };

// The model of the RELOGIO item at `index`: PRISMA for 0, PRISMA SUPER FACIL for any other.
TClockModel ClockModelFromIndex(int index);

// The name the save dialog proposes for the model's list file.
std::string_view DefaultFileName(TClockModel model);

} // namespace morvela
