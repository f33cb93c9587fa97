// F8 and Shift+F8: the caret to the next or the previous marked line of the list, from anywhere
// in the window, going round past either end.
#pragma once

class TForm1;

namespace morvela::ui {

void InstallMarkedLineCommands(TForm1& form);

} // namespace morvela::ui
