// A copy of the list while it differs from what was last saved or opened, kept in the user's data
// folder so that a close, a crash, a kill or a logoff loses nothing; and, at the next start, the
// copies that runs no longer running left behind.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>

class QLockFile;

namespace morvela::platform {

class TBackgroundWork;
class TListDocument;

// A copy left by a run that no longer runs, held (its lock taken) until it is settled, so that
// two starts never offer the same copy.
struct TOrphanCopy {
    QString Path;
    QDateTime Written;
    bool IsFolder = false; // a folder stands where the copy should be
    std::shared_ptr<QLockFile> Lock;
};

// The copies that NÃO puts aside are kept in this folder under the recovery folder, the newest
// this many of them.
inline constexpr int kDiscardedCopiesKept = 10;

class TListRecovery final : public QObject {
    Q_OBJECT
public:
    // `folder`: where the copies live; every run has its own copy and its own lock there.
    TListRecovery(TListDocument& list, QString folder, QObject* parent = nullptr);
    ~TListRecovery() override;
    TListRecovery(const TListRecovery&) = delete;
    TListRecovery& operator=(const TListRecovery&) = delete;

    // Makes the folder and takes this run's lock; false (and Unavailable) when the folder cannot
    // be used, and the run goes on without copies.
    bool Start();
    [[nodiscard]] bool IsStarted() const { return started_; }
    [[nodiscard]] QString Folder() const { return folder_; }
    [[nodiscard]] QString DiscardedFolder() const;
    [[nodiscard]] QString CopyPath() const;

    // The copies that no running program holds, newest first.
    std::vector<TOrphanCopy> TakeOrphans() const;
    // A recovered copy: gone, since this run's own copy now keeps the list.
    static void Remove(TOrphanCopy& orphan);
    // A copy not recovered: its list (or, when unreadable, its file as it is) moved into the
    // discarded folder, whose oldest copies beyond kDiscardedCopiesKept go. The path it now has.
    QString PutAside(TOrphanCopy& orphan, const std::string* list) const;

    // The copy brought up to date at once, on this thread: at close, logoff and termination.
    void WriteNow();
    // How long after the last change the copy is written.
    void SetDelay(std::chrono::milliseconds delay) { timer_.setInterval(delay); }

Q_SIGNALS:
    // The copy on the drive is the list's again (written, or removed since nothing needs it).
    void CopyUpToDate();
    // The copy cannot be kept; once a run.
    void Unavailable(const QString& folder);

private:
    void Write();
    void WriteFinished(bool failed);
    void Fail();
    [[nodiscard]] bool NeedsCopy() const;

    TListDocument& list_;
    QString folder_;
    QString id_;
    std::unique_ptr<QLockFile> lock_;
    QTimer timer_;
    std::unique_ptr<TBackgroundWork> writing_;
    bool again_ = false; // the list changed while its copy was written
    bool started_ = false;
    bool failed_ = false;
};

} // namespace morvela::platform
