// An employee without a PIS: the commands that write the CPF into the PIS field in the form the
// clock takes, in the PIS field (its menu, Ctrl+8 and Ctrl+9) and in the list (its menu, on a
// line whose PIS looks like a CPF). A conversion happens only when the operator asks for it.
#pragma once

class TForm1;

namespace morvela::ui {

void InstallCpfCommands(TForm1& form);

} // namespace morvela::ui
