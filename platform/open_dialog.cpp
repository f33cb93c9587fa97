#include "open_dialog.h"

#include "window.h"

#include <QDir>
#include <QFileDialog>

namespace morvela::platform {

QString ExecuteOpenDialog(QWidget* parent, const QString& title,
                          const QList<TFileType>& fileTypes) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    QStringList filters;
    for (const auto& fileType : fileTypes) {
        filters << NameFilter(fileType);
    }
    dialog.setNameFilters(filters);
    const bool confirmed = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    ReturnActivation(parent);
    return confirmed ? QDir::toNativeSeparators(dialog.selectedFiles().constFirst()) : QString();
}

} // namespace morvela::platform
