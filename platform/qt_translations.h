// Qt's own words in the system's language: the edit menus of the fields and the list, Qt's file
// dialog, the buttons of the boxes Qt draws. The program's own texts are Portuguese whatever the
// language, and never pass through a catalogue.
#pragma once

#include <QString>

namespace morvela::platform {

// Where Qt's catalogues are read: Qt's own folder, or on Windows the folder "translations"
// beside the program, which carries them.
QString QtTranslationsFolder();

// Installs Qt's catalogue ("qtbase") for the system's language, before any window is made.
// Where there is none for that language, Qt's own English stays.
void InstallQtTranslations();

} // namespace morvela::platform
