// The collaborator list as one document: its text, every change a command makes to it as one
// step of its undo, its marks, and whether it differs from the file it was last saved to or
// opened from. The text area only shows it; the window's commands change it here.
#pragma once

#include "collaborator_list.h"
#include "list_file.h"

#include "wait_progress.h"

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QTextDocument;
class QWidget;

namespace morvela::platform {

class TListMarks;

// How a long insertion as one step goes in: pieces of about `Bytes` each, cut after a line
// break, the window painting between them; past `ShowProgressAfter` the progress bar shows. A
// quarter of a megabyte (some 5,000 lines) takes the text area about a twentieth of a second.
struct TInsertPieces {
    std::size_t Bytes = std::size_t{256} << 10;
    std::chrono::milliseconds ShowProgressAfter = kShowProgressAfter;
};

// How GRAVAR writes: through `Write` (a test's may fail or crawl), the progress bar past
// `ShowProgressAfter`.
struct TSaveWrite {
    TWriteRequest Write = SystemWrite;
    std::chrono::milliseconds ShowProgressAfter = kShowProgressAfter;
};

// The list's bytes as the file holds them: one Windows-1252 byte for each character, CR LF for
// each line break of either kind. A character without a byte is a fault, never a stand-in byte.
std::string ListBytes(const QTextDocument& text);
// The same of the document's raw text (QTextDocument::toRawText), which is quicker to copy than
// to turn into bytes: work off the window's thread copies it and turns it into bytes there.
// `lines`: about how many lines it has.
std::string ListBytesOfRawText(QStringView raw, std::size_t lines);

class TListDocument final : public QObject {
    Q_OBJECT
public:
    // `window`: its parent, and the window a long insertion waits over.
    explicit TListDocument(QWidget* window);

    // What the text area shows and edits; read it, but change the list through the functions
    // below, which keep its undo and its state.
    [[nodiscard]] QTextDocument& TextDocument() const { return *text_; }
    // The marks of the lines the clock would misread; on from the start.
    [[nodiscard]] TListMarks& Marks() const { return *marks_; }

    [[nodiscard]] std::string Text() const { return ListBytes(*text_); }
    // The text as the document holds it, for ListBytesOfRawText.
    [[nodiscard]] QString RawText() const;
    [[nodiscard]] bool IsEmpty() const;
    [[nodiscard]] int LineCount() const;
    // The line numbered from 0, as the text area shows it.
    [[nodiscard]] QString LineText(int number) const;

    // GERAR: one line by the append rule, one step of the undo.
    void AppendLine(std::string_view line);
    // Each line by the append rule, all as one step; false when the operator gave a long append
    // up, and the list is as it was.
    bool AppendLines(const std::vector<std::string>& lines);
    // The same for lines given one after another, each ending in CR LF.
    bool AppendJoinedLines(std::string_view lines);
    // The whole text replaced as one step, the caret at the start; a long text goes in piece by
    // piece under the progress bar. False when the operator gave it up, and the list is as it was.
    bool Replace(std::string_view bytes);
    // Ctrl+O: the same with a file's text, which the list now holds as saved.
    bool Open(std::string_view bytes);
    // Each line (by its number from 0) given its new text, all as one step.
    void ReplaceLines(const QList<std::pair<int, QString>>& lines);
    // LIMPAR: the text goes, as one step of the undo.
    void Clear();

    // GRAVAR: the list as it is now written as the file `path` (as the operator chose it), off
    // the window's thread: past half a second the progress bar, whose CANCELAR gives the save up
    // until the new file starts to take the old one's place. True once the file is written, and
    // the list is saved; false when given up, and the file is as it was. The write's errors
    // (EListFileError) are thrown here, on the window's thread.
    bool SaveAs(const QString& path);

    // Whether the list differs from what it was when last saved, opened, or empty at the start.
    // Undoing back to that text makes it unmodified again; a change that dropped the undo
    // history (characters the list refuses) leaves no way back, and the list stays modified
    // until saved.
    [[nodiscard]] bool IsModified() const;
    // The list now is what its file holds: saved, or just opened.
    void MarkSaved();

    // The list as the collaborator rules see it: TCollaboratorList works over it.
    [[nodiscard]] TListStore& Store() { return store_; }
    void SetInsertPieces(const TInsertPieces& pieces) { pieces_ = pieces; }
    void SetSaveWrite(TSaveWrite write) { saveWrite_ = std::move(write); }
    // Qt's undo keeps the text of every step until the whole history goes: once the commands'
    // steps (GERAR, imports, openings, LIMPAR) have moved more than this much text, the steps
    // before the next one go, so that a long session does not fill the memory. Some 400,000
    // lines; the text area takes about three times as much memory.
    static constexpr std::size_t kHistoryBytes = std::size_t{16} << 20;
    void SetHistoryBytes(std::size_t bytes) { historyLimit_ = bytes; }

Q_SIGNALS:
    void ModifiedChanged(bool modified);
    // A command changed the list: its view puts the caret at `position` and shows it.
    void CaretPlaced(int position);

private:
    // The text area's own document is the list's one store: no copy of the text is kept.
    class TStore final : public TListStore {
    public:
        explicit TStore(TListDocument& list) : list_(list) {}
        [[nodiscard]] std::string Text() const override { return list_.Text(); }
        [[nodiscard]] std::string Tail(std::size_t count) const override;
        // One insertion at the very end, the caret behind it, one step of the undo.
        void InsertAtEnd(std::string_view bytes) override;
        void Clear() override { list_.Clear(); }
        // One edit block: Ctrl+Z takes back the whole import or opening. A text longer than a
        // piece goes in piece by piece into the one block; given up, it is taken back and leaves
        // nothing to redo.
        bool InsertAtEndAsOneStep(std::string_view bytes) override;
        bool ReplaceAsOneStep(std::string_view bytes) override;

    private:
        // `bytes` in place of what stands from `from` to the end, as one step in pieces.
        bool PutAsOneStep(int from, std::string_view bytes, std::string_view waitLabel);

        TListDocument& list_;
    };

    void TextChanged();
    void Announce();
    // Before a command's step that moves `bytes` of text.
    void MakeRoomInHistory(std::size_t bytes);
    // `modified`, with the saved place set where the history now stands.
    void SetModifiedAnew(bool modified);

    QWidget* window_;
    QTextDocument* text_;
    TListMarks* marks_;
    TStore store_{*this};
    TInsertPieces pieces_;
    TSaveWrite saveWrite_;
    std::size_t historyLimit_ = kHistoryBytes;
    std::size_t historyBytes_ = 0; // moved by the commands' steps the undo holds
    bool modified_ = false;
    bool holdAnnouncement_ = false; // while one change goes through more than one state
};

} // namespace morvela::platform
