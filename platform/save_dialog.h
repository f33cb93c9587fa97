// The save-file dialog as a component of the window: it remembers its file name and the file
// type last confirmed, from one showing to the next, and writes no file itself.
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

namespace morvela::platform {

struct TFileType {
    QString Label;
    QString Pattern; // "*.*" means every file, also one without an extension
};

class TSaveDialog final : public QObject {
    Q_OBJECT
public:
    TSaveDialog(QList<TFileType> fileTypes, QObject* parent);

    [[nodiscard]] const QList<TFileType>& FileTypes() const { return fileTypes_; }
    [[nodiscard]] QString FileName() const { return fileName_; }
    void SetFileName(const QString& fileName) { fileName_ = fileName; }
    // The file type selected when the dialog opens: the one last confirmed, 0 at first.
    [[nodiscard]] int FileTypeIndex() const { return fileTypeIndex_; }

    // Shows the dialog modal over the program: Windows' own, or Qt's elsewhere and where the
    // application turns the system's dialogs off (Qt::AA_DontUseNativeDialogs). On confirmation
    // FileName() holds the full path, with the system's own separators, and the chosen file type
    // is remembered; on cancel nothing changes. No overwrite prompt, no extension added.
    bool Execute(QWidget* parent);

private:
#ifdef Q_OS_WIN
    bool ExecuteSystemDialog(QWidget* parent);
#endif

    QList<TFileType> fileTypes_;
    QString fileName_;
    int fileTypeIndex_ = 0;
};

// Qt's name filter for a file type, "LABEL (pattern)".
QString NameFilter(const TFileType& fileType);

// Where the dialog's frame goes in the work area of the main window's monitor: centred
// horizontally, a third of the free height above it and two thirds below.
QPoint SaveDialogTopLeft(const QRect& area, QSize frame);

} // namespace morvela::platform
