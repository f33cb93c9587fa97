/*
 * Asks the operator for one existing file, through the system's dialog on Windows and through
 * QFileDialog elsewhere or when the application has turned native dialogs off. Both ways hand
 * activation back to the parent before returning, whether or not a file was chosen.
 */
#include "open_dialog.h"

#include "window.h"
#ifdef Q_OS_WIN
#include "system_save_dialog.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>

namespace morvela::platform {

QString ExecuteOpenDialog(QWidget* parent, const QString& title,
                          const QList<TFileType>& fileTypes) {
#ifdef Q_OS_WIN
    if (!QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs)) {
        std::vector<TSystemFileType> types;
        for (const TFileType& type : fileTypes) {
            types.push_back({type.Label.toStdWString(), type.Pattern.toStdWString()});
        }
        // The owner is the top-level window around the parent, which may itself be a mere child
        // widget; without a parent the dialog has no owner.
        const HWND owner =
            parent != nullptr ? reinterpret_cast<HWND>(parent->window()->winId()) : nullptr;
        const auto path = ShowSystemOpenDialog(owner, title.toStdWString(), types);
        ReturnActivation(parent);
        return path ? QString::fromStdWString(*path) : QString();
    }
#endif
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
    // QFileDialog gives paths with forward slashes on every system, so they are converted here.
    return confirmed ? QDir::toNativeSeparators(dialog.selectedFiles().constFirst()) : QString();
}

} // namespace morvela::platform
