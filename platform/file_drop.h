// Files dropped anywhere on a window are taken as files: no control of the window ever gets a
// dropped file's address as text. Dropped text that holds no file goes to the control as before.
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;

namespace morvela::platform {

class TFileDrop final : public QObject {
    Q_OBJECT
public:
    using TOpen = std::function<void(const QStringList& paths)>;

    // Watches `window` and every control it holds now. `open` runs with the dropped local files
    // (at least one) once the drop is over, so that the program the files came from is not kept
    // waiting by the boxes and dialogs it may open.
    TFileDrop(QWidget& window, TOpen open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TOpen open_;
};

} // namespace morvela::platform
