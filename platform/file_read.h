// A whole file read into memory, up to a limit, with the system's description of a failure; off
// the window's thread when the window waits for it.
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>

class QWidget;

namespace morvela::platform {

struct TFileRead {
    enum TResult { frRead, frTooLarge, frUnreadable, frNotRegular, frCanceled };
    TResult Result = frUnreadable;
    QByteArray Bytes;
    QString Error; // the system's own words, for frUnreadable
};

// Reads at most `maxBytes`; a longer file is frTooLarge and is not read. A path naming something
// other than a regular file (a named pipe, a socket, a device, a folder) is frNotRegular, told
// from the file system's entry and never opened: opening a pipe can wait forever.
TFileRead ReadFileBytes(const QString& path, qint64 maxBytes);

// What the window shows once a wait passes half a second: what it waits for, and the button.
struct TWaitTexts {
    QString Label;
    QString Cancel;
};

// Runs `work` on a thread of its own while the window keeps painting and takes no input. Past
// `showAfter`, a modal progress bar (`done` out of `total`; `total` 0: no measure) with the
// cancel button shows; the button returns at once and sets `canceled`, which `work` heeds when it
// can (a read stuck in the system finishes on its own, so `work` may hold nothing of the
// caller's). False when the operator canceled.
// Work that heeds `canceled` within moments (a pass over rows in memory) may be waited for once
// canceled instead, and then hold what is the caller's.
using TWork = std::function<void(const std::atomic<bool>& canceled, std::atomic<qint64>& done)>;
enum class TOnCancel { ocLeaveRunning, ocWaitForIt };
bool RunOffTheWindowThread(QWidget* parent, const TWaitTexts& texts, qint64 total, TWork work,
                           std::chrono::milliseconds showAfter = std::chrono::milliseconds(500),
                           TOnCancel onCancel = TOnCancel::ocLeaveRunning);

// ReadFileBytes through RunOffTheWindowThread: a network share or a huge file never freezes the
// window. frCanceled when the operator canceled.
TFileRead ReadFileBytesWaiting(QWidget* parent, const QString& path, qint64 maxBytes,
                               const TWaitTexts& texts);

} // namespace morvela::platform
