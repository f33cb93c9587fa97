/*
 * Asks the operator for a save path and a file type, then remembers both for the next showing. On
 * Windows the system's dialog does the asking unless the application turns native dialogs off;
 * otherwise a QFileDialog does. Both routes start from the remembered name and type index and use
 * the same placement rule. They hand activation back before looking at the outcome, and change the
 * remembered values only after a confirmation.
 */
#include "save_dialog.h"

#include "frame_extents.h"
#include "window.h"
#ifdef Q_OS_WIN
#include "system_save_dialog.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <optional>

namespace morvela::platform {
namespace {

// Horizontally centred on the main window's monitor, a third of the free height above.
class TDialogPlacement final : public QObject {
public:
    TDialogPlacement(QWidget* owner, QObject* parent) : QObject(parent), owner_(owner) {}

protected:
    // Waits for the Show event, and returns false so that the dialog still handles it itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* dialog = static_cast<QWidget*>(watched);
            QScreen* screen =
                owner_ != nullptr ? owner_->screen() : QGuiApplication::primaryScreen();
            const QRect area = screen->availableGeometry();
            PlaceFrame(*dialog, [&area](QSize frame) { return SaveDialogTopLeft(area, frame); });
        }
        return false;
    }

private:
    QWidget* owner_;
};

} // namespace

// A work area of 1920 by 1040 at the origin and a frame of 800 by 500 give x = 1120 / 2 = 560 and
// y = 540 / 3 = 180. A frame higher than the area starts at its top edge, so the title bar stays
// in reach.
QPoint SaveDialogTopLeft(const QRect& area, QSize frame) {
    return {area.left() + (area.width() - frame.width()) / 2,
            area.top() + std::max(0, area.height() - frame.height()) / 3};
}

QString NameFilter(const TFileType& fileType) {
#ifdef Q_OS_WIN
    const QString pattern = fileType.Pattern;
#else
    // On these file systems "*.*" would hide names without a dot.
    const QString pattern =
        fileType.Pattern == QLatin1String("*.*") ? QStringLiteral("*") : fileType.Pattern;
#endif
    return fileType.Label + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

TSaveDialog::TSaveDialog(QList<TFileType> fileTypes, QObject* parent)
    : QObject(parent), fileTypes_(std::move(fileTypes)) {}

bool TSaveDialog::Execute(QWidget* parent) {
#ifdef Q_OS_WIN
    if (!QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs)) {
        return ExecuteSystemDialog(parent);
    }
#endif
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::HideNameFilterDetails);
    QStringList filters;
    // The filters keep the order of fileTypes_, so one index serves both lists here and in the
    // search after the dialog closes.
    for (const auto& fileType : fileTypes_) {
        filters << NameFilter(fileType);
    }
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(fileTypeIndex_));
    dialog.selectFile(fileName_);
    dialog.installEventFilter(new TDialogPlacement(parent, &dialog));

    const bool confirmed = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    ReturnActivation(parent);
    if (!confirmed) {
        return false;
    }
    // Qt hands paths over with "/"; the operator reads them as the system writes them.
    fileName_ = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    // Qt's own dialog names the type by its label alone when the details are hidden.
    const QString selected = dialog.selectedNameFilter();
    // Without a match the earlier index stays; if two types share a label, the last one that
    // matches is taken.
    for (int i = 0; i < fileTypes_.size(); ++i) {
        if (selected == filters.at(i) || selected == fileTypes_.at(i).Label) {
            fileTypeIndex_ = i;
        }
    }
    return true;
}

#ifdef Q_OS_WIN
bool TSaveDialog::ExecuteSystemDialog(QWidget* parent) {
    TSystemSaveRequest request;
    // The owner must be the top-level window: the hook that places the dialog compares this handle
    // with the dialog's actual owner, which is never a child window.
    request.Owner = parent != nullptr ? reinterpret_cast<HWND>(parent->window()->winId()) : nullptr;
    for (const TFileType& type : fileTypes_) {
        request.FileTypes.push_back({type.Label.toStdWString(), type.Pattern.toStdWString()});
    }
    request.FileTypeIndex = fileTypeIndex_;
    request.FileName = fileName_.toStdWString();
    // RECT's right and bottom lie just outside the area, so plain differences give the width and
    // height that QRect expects.
    request.Place = [](const RECT& work, SIZE frame) {
        const QPoint topLeft = SaveDialogTopLeft(
            QRect(work.left, work.top, work.right - work.left, work.bottom - work.top),
            QSize(frame.cx, frame.cy));
        return POINT{topLeft.x(), topLeft.y()};
    };
    const std::optional<TSystemSaveAnswer> answer = ShowSystemSaveDialog(request);
    ReturnActivation(parent);
    if (!answer) {
        return false;
    }
    fileName_ = QString::fromStdWString(answer->Path);
    fileTypeIndex_ = answer->FileTypeIndex;
    return true;
}
#endif

} // namespace morvela::platform
