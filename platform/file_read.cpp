/*
 * Reads a whole file into memory under a size limit, either on the calling thread or on a worker
 * while the window keeps painting. Both ways end in the same piecewise reader, which watches a
 * cancel flag and publishes its byte count. The waiting way polls the worker from a timer, first
 * without a dialog and then, if the work lasts, behind a progress dialog that can cancel it.
 */
#include "file_read.h"

#include "application.h"
#include "file_pieces.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <thread>

namespace morvela::platform {
namespace {

// Piece by piece, so that a cancel is heeded between pieces and the progress moves.
TFileRead ReadRegularFile(const QString& path, qint64 maxBytes, const std::atomic<bool>& canceled,
                          std::atomic<qint64>& done) {
    TFileRead read;
    if (IsOtherThanRegularFile(path)) { // before its size: a folder has one too
        read.Result = TFileRead::frNotRegular;
        return read;
    }
    const qint64 size = QFileInfo(path).size();
    // A file of exactly `maxBytes` passes, here and in the check of each piece.
    if (size > maxBytes) {
        read.Result = TFileRead::frTooLarge;
        return read;
    }
    read.Bytes.reserve(size);
    // The limit is also checked while reading: the system does not know every file's size
    // beforehand (/proc's files say 0).
    bool tooLarge = false;
    const TPiecesRead pieces = ReadFileInPieces(path, [&](std::string_view piece) {
        if (canceled.load()) {
            return false;
        }
        if (read.Bytes.size() + static_cast<qint64>(piece.size()) > maxBytes) {
            tooLarge = true;
            return false;
        }
        read.Bytes.append(piece.data(), static_cast<qsizetype>(piece.size()));
        done.store(read.Bytes.size());
        return true;
    });
    if (pieces.NotRegular || !pieces.Error.isEmpty() || pieces.Stopped) {
        read.Bytes.clear();
        read.Error = pieces.Error;
        // Passing the limit also stops the reading, so `tooLarge` is tested before `Stopped`; a
        // stop without it can only be a cancel.
        read.Result = pieces.NotRegular ? TFileRead::frNotRegular
                      : tooLarge        ? TFileRead::frTooLarge
                      : pieces.Stopped  ? TFileRead::frCanceled
                                        : TFileRead::frUnreadable;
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
    // Nothing raises this flag, so this way of reading never ends in frCanceled.
    const std::atomic<bool> never{false};
    std::atomic<qint64> done{0};
    return ReadRegularFile(path, maxBytes, never, done);
}

bool RunOffTheWindowThread(QWidget* parent, const TWaitTexts& texts, qint64 total, TWork work,
                           std::chrono::milliseconds showAfter, TOnCancel onCancel) {
    // Shared with the thread by value: after a detach the work still reads and writes these after
    // this function has returned.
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
    // One handler serves both loops below. While `dialog` is null it also quits at `showAfter`;
    // once the dialog exists, only finished work makes it quit.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // Done, or the first half second over without a progress bar yet: it shows now.
        if (state->Finished.load() || (dialog == nullptr && clock.elapsed() >= showAfter.count())) {
            loop.quit();
        } else if (dialog != nullptr && total > 0) {
            // Scaled to 1000 steps because the dialog counts in int: 3 MiB done of 12 MiB gives
            // 250. The cap at `total` covers work that reports more than was expected.
            dialog->setValue(
                static_cast<int>(std::min(state->Done.load(), total) * kSteps / total));
        }
    });
    poll.start();
    // Painting goes on; keys, clicks and drops wait, so that no command starts inside another.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!state->Finished.load()) {
        // An unknown total gives the range 0 to 0, which Qt shows as a busy bar without a
        // percentage.
        dialog = std::make_unique<QProgressDialog>(texts.Label, texts.Cancel, 0,
                                                   total > 0 ? kSteps : 0, parent);
        dialog->setWindowTitle(kApplicationTitle);
        dialog->setWindowModality(Qt::ApplicationModal);
        // Reaching the last step must not reset or hide the dialog, since the count can be full
        // before the work has finished.
        dialog->setAutoReset(false);
        dialog->setAutoClose(false);
        dialog->setMinimumDuration(0);
        QObject::connect(dialog.get(), &QProgressDialog::canceled, &loop, [&] {
            state->Canceled.store(true);
            loop.quit();
        });
        dialog->show();
        // User input is let through here so that Cancel can be pressed; the modal dialog keeps it
        // from the other windows. Work that finished just before this loop began is noticed at the
        // next tick of `poll`.
        loop.exec();
        dialog->hide();
    }
    // A cancel wins even if the work finished in the meantime. A detached thread runs on by
    // itself, so `work` must own or share whatever it uses.
    if (state->Canceled.load()) {
        if (onCancel == TOnCancel::ocWaitForIt) {
            thread.join();
        } else {
            thread.detach();
        }
        return false;
    }
    thread.join();
    return true;
}

TFileRead ReadFileBytesWaiting(QWidget* parent, const QString& path, qint64 maxBytes,
                               const TWaitTexts& texts) {
    // Held jointly with the worker, which may still be filling it after a cancel has ended the
    // wait.
    const auto read = std::make_shared<TFileRead>();
    const bool finished = RunOffTheWindowThread(
        parent, texts, std::min(QFileInfo(path).size(), maxBytes),
        [read, path, maxBytes](const std::atomic<bool>& canceled, std::atomic<qint64>& done) {
            *read = ReadRegularFile(path, maxBytes, canceled, done);
        });
    if (!finished) {
        // A fresh result, because `*read` may still be being written by the worker. After a
        // finished run the thread has been joined, so moving from it is sound.
        return {TFileRead::frCanceled, {}, {}};
    }
    return std::move(*read);
}

} // namespace morvela::platform
