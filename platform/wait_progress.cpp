#include "wait_progress.h"

#include "application.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <thread>

namespace morvela::platform {
namespace {

// Calls `poll` every `interval` until it answers that the work is over, the window painting
// meanwhile; past `showAfter` the progress bar shows. False when the operator canceled: `poll` is
// not called again.
bool Wait(QWidget* parent, const TWaitTexts& texts, qint64 total,
          std::chrono::milliseconds interval, std::chrono::milliseconds showAfter,
          const std::function<bool(qint64& done)>& poll) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    std::unique_ptr<QProgressDialog> dialog;
    bool over = false; // finished or canceled
    bool canceled = false;
    constexpr int kSteps = 1000;
    QTimer timer;
    timer.setInterval(interval);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        // A quit lets the loop run on until it returns: no poll after the end.
        if (over) {
            return;
        }
        qint64 done = 0;
        if (poll(done)) {
            over = true;
            loop.quit();
        } else if (dialog == nullptr) {
            // The first half second over without a progress bar yet: it shows now.
            if (clock.elapsed() >= showAfter.count()) {
                loop.quit();
            }
        } else if (total > 0) {
            // A modal progress dialog handles the events here: CANCELAR may end the wait.
            dialog->setValue(static_cast<int>(std::clamp<qint64>(done, 0, total) * kSteps / total));
        }
    });
    timer.start();
    // Painting goes on; keys, clicks and drops wait, so that no command starts inside another.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!over) {
        dialog = std::make_unique<QProgressDialog>(texts.Label, texts.Cancel, 0,
                                                   total > 0 ? kSteps : 0, parent);
        dialog->setWindowTitle(kApplicationTitle);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setAutoReset(false);
        dialog->setAutoClose(false);
        dialog->setMinimumDuration(0);
        QObject::connect(dialog.get(), &QProgressDialog::canceled, &loop, [&] {
            over = true;
            canceled = true;
            loop.quit();
        });
        dialog->show();
        loop.exec();
        dialog->hide();
    }
    return !canceled;
}

// What the window's thread and the work share; the work may outlive the wait.
struct TWorkState {
    std::atomic<bool> Canceled{false};
    std::atomic<qint64> Done{0};
    std::atomic<bool> Finished{false};
};

} // namespace

bool RunOffTheWindowThread(QWidget* parent, const TWaitTexts& texts, qint64 total, TWork work,
                           std::chrono::milliseconds showAfter, TOnCancel onCancel) {
    const auto state = std::make_shared<TWorkState>();
    std::thread thread([state, work = std::move(work)] {
        work(state->Canceled, state->Done);
        state->Finished.store(true);
    });
    const bool finished = Wait(parent, texts, total, std::chrono::milliseconds(10), showAfter,
                               [&state](qint64& done) {
                                   done = state->Done.load();
                                   return state->Finished.load();
                               });
    if (!finished) {
        state->Canceled.store(true);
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

bool RunInPieces(QWidget* parent, const TWaitTexts& texts, qint64 total, const TPiece& piece,
                 std::chrono::milliseconds showAfter) {
    // Each piece as soon as the events waiting before it are handled.
    return Wait(parent, texts, total, std::chrono::milliseconds(0), showAfter, piece);
}

} // namespace morvela::platform
