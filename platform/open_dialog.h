// The open-file dialog: a title, the file types, and the path the operator chose.
#pragma once

#include "save_dialog.h"

#include <QList>
#include <QString>

class QWidget;

namespace morvela::platform {

// Shows the dialog modal over the program; the chosen file's full path with the system's own
// separators, or an empty text when the operator cancelled.
QString ExecuteOpenDialog(QWidget* parent, const QString& title, const QList<TFileType>& fileTypes);

} // namespace morvela::platform
