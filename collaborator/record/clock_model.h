// The two time clocks a list file is written for, and what differs between them.
#pragma once

#include <string>
#include <string_view>

namespace morvela {

enum class TClockModel { cmPrisma, cmPrismaSF };

// The model of the RELOGIO item at `index`: PRISMA for 0, PRISMA SUPER FACIL for any other.
TClockModel ClockModelFromIndex(int index);

// The name the save dialog proposes for the model's list file.
std::string_view DefaultFileName(TClockModel model);

// The heading every instruction begins with: "ATENÇÃO:" and an empty line.
inline constexpr std::string_view kSaveInstructionHeading = "ATENÇÃO:\r\r";

// Where the clock expects the file on the USB drive, without the heading.
std::string_view SaveInstructionBody(TClockModel model);

// The heading and the body, as told to the operator before saving.
// UTF-8; "\r" is a line break in the message box.
std::string SaveInstruction(TClockModel model);

} // namespace morvela
