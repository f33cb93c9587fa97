#include "file_read.h"

#include "application.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <thread>

namespace morvela::platform {
namespace {

bool IsOtherThanRegularFile(const QString& path) {
#ifdef Q_OS_WIN
    // Windows' device namespace (\\.\pipe\name, \\.\COM1, \\?\GLOBALROOT\Device\...): its names
    // reach pipes and devices, whose attributes can look like a file's.
    const QString native = QString(path).replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (native.startsWith(QLatin1String("\\\\.\\")) ||
        native.startsWith(QLatin1String("\\\\?\\GLOBALROOT"), Qt::CaseInsensitive)) {
        return true;
    }
#endif
    // QFileInfo follows symbolic links and asks the file system without opening the file: a
    // FIFO, socket or device is neither a file nor a folder to it, and a folder is not a file.
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

// Reads in pieces, so that a cancel is heeded between them and the progress moves.
TFileRead ReadRegularFile(const QString& path, qint64 maxBytes, const std::atomic<bool>& canceled,
                          std::atomic<qint64>& done) {
    constexpr qint64 kPiece = qint64{1024} * 1024;
    TFileRead read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.Error = file.errorString();
        return read;
    }
    if (file.size() > maxBytes) {
        read.Result = TFileRead::frTooLarge;
        return read;
    }
    // One byte more than the limit tells a file over it also when the system does not know its
    // size beforehand (/proc's files say 0).
    read.Bytes.reserve(file.size() + 1);
    while (read.Bytes.size() <= maxBytes) {
        if (canceled.load()) {
            read.Bytes.clear();
            read.Result = TFileRead::frCanceled;
            return read;
        }
        const QByteArray piece = file.read(std::min(kPiece, maxBytes + 1 - read.Bytes.size()));
        if (file.error() != QFileDevice::NoError) {
            read.Error = file.errorString();
            read.Bytes.clear();
            return read;
        }
        if (piece.isEmpty()) {
            break;
        }
        read.Bytes += piece;
        done.store(read.Bytes.size());
    }
    if (read.Bytes.size() > maxBytes) {
        read.Bytes.clear();
        read.Result = TFileRead::frTooLarge;
        return read;
    }
    read.Result = TFileRead::frRead;
    return read;
}

// What the window's thread and the work share; the work may outlive the wait.
struct TWorkState {
    std::atomic<bool> Canceled{false};
    std::atomic<qint64> Done{0};
    std::atomic<bool> Finished{false};
};

} // namespace

TFileRead ReadFileBytes(const QString& path, qint64 maxBytes) {
    if (IsOtherThanRegularFile(path)) {
        return {TFileRead::frNotRegular, {}, {}};
    }
    const std::atomic<bool> never{false};
    std::atomic<qint64> done{0};
    return ReadRegularFile(path, maxBytes, never, done);
}

bool RunOffTheWindowThread(QWidget* parent, const TWaitTexts& texts, qint64 total, TWork work,
                           std::chrono::milliseconds showAfter) {
    const auto state = std::make_shared<TWorkState>();
    std::thread thread([state, work = std::move(work)] {
        work(state->Canceled, state->Done);
        state->Finished.store(true);
    });
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    std::unique_ptr<QProgressDialog> dialog;
    constexpr int kSteps = 1000;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // Done, or the first half second over without a progress bar yet: it shows now.
        if (state->Finished.load() || (dialog == nullptr && clock.elapsed() >= showAfter.count())) {
            loop.quit();
        } else if (dialog != nullptr && total > 0) {
            dialog->setValue(
                static_cast<int>(std::min(state->Done.load(), total) * kSteps / total));
        }
    });
    poll.start();
    // Painting goes on; keys, clicks and drops wait, so that no command starts inside another.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!state->Finished.load()) {
        dialog = std::make_unique<QProgressDialog>(texts.Label, texts.Cancel, 0,
                                                   total > 0 ? kSteps : 0, parent);
        dialog->setWindowTitle(kApplicationTitle);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setAutoReset(false);
        dialog->setAutoClose(false);
        dialog->setMinimumDuration(0);
        QObject::connect(dialog.get(), &QProgressDialog::canceled, &loop, [&] {
            state->Canceled.store(true);
            loop.quit();
        });
        dialog->show();
        loop.exec();
        dialog->hide();
    }
    if (state->Canceled.load()) {
        thread.detach();
        return false;
    }
    thread.join();
    return true;
}

TFileRead ReadFileBytesWaiting(QWidget* parent, const QString& path, qint64 maxBytes,
                               const TWaitTexts& texts) {
    if (IsOtherThanRegularFile(path)) {
        return {TFileRead::frNotRegular, {}, {}};
    }
    const auto read = std::make_shared<TFileRead>();
    const bool finished = RunOffTheWindowThread(
        parent, texts, std::min(QFileInfo(path).size(), maxBytes),
        [read, path, maxBytes](const std::atomic<bool>& canceled, std::atomic<qint64>& done) {
            *read = ReadRegularFile(path, maxBytes, canceled, done);
        });
    if (!finished) {
        return {TFileRead::frCanceled, {}, {}};
    }
    return std::move(*read);
}

} // namespace morvela::platform
