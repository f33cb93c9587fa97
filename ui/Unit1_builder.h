// Builds the main window's controls from its layout rows.
#pragma once

#include "fonts.h"

class QCheckBox;
class QLabel;
class QWidget;

namespace morvela::platform {
class TButton;
class TEdit;
class TListDocument;
class TMemo;
class TRadioGroup;
class TSaveDialog;
} // namespace morvela::platform

namespace morvela::ui {

// The window's font as its layout asks for it, sized for the screen the window opens on. The
// start-up benchmark's reference window takes its font from here too, so that both pay alike.
platform::TLayoutFont WindowFont();

// The window's own settings: caption, fixed client size, colour and font.
platform::TLayoutFont ApplyWindowLayout(QWidget& window);

// Each creates the named control of the layout as a child of `window`.
QLabel* MakeLabel(QWidget& window, const QString& name);
platform::TEdit* MakeEdit(QWidget& window, const QString& name);
platform::TRadioGroup* MakeRadioGroup(QWidget& window, const QString& name);
QCheckBox* MakeCheckBox(QWidget& window, const QString& name);
platform::TButton* MakeButton(QWidget& window, const QString& name);
platform::TButton* MakeHelpButton(QWidget& window, const QString& name);
platform::TMemo* MakeMemo(QWidget& window, const QString& name, platform::TListDocument& list);
platform::TSaveDialog* MakeSaveDialog(QWidget& window, const QString& name);

// Positions and sizes every control of the layout, scaled for the font, and sets the Tab order.
void PlaceControls(QWidget& window, const platform::TLayoutFont& font);

} // namespace morvela::ui
