#include "file_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace morvela::platform {
namespace {

QString FirstLocalFile(const QMimeData* mime) {
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}

} // namespace

TFileDrop::TFileDrop(QWidget& window, TOpen open) : QObject(&window), open_(std::move(open)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    for (QWidget* control : window.findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
}

bool TFileDrop::eventFilter(QObject* /*watched*/, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    if (drop->mimeData() == nullptr || !drop->mimeData()->hasUrls()) {
        return false; // plain text: the control takes it as it takes a paste
    }
    // An address (a file, a web link) never becomes text; only a local file is taken.
    const QString path = FirstLocalFile(drop->mimeData());
    if (path.isEmpty()) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        QTimer::singleShot(0, this, [this, path] { open_(path); });
    }
    return true;
}

} // namespace morvela::platform
