// The collaborator list: one editable text of record lines, CR LF between lines.
#pragma once

#include "lines.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvela {

// The append rule as a pure function of how the text ends: `tail` is the last two bytes of the
// current text (fewer when the text is shorter). Returns the bytes to insert at the very end.
// An empty text or one ending in CR LF gets line + CR LF; otherwise CR LF + line.
std::string AppendedBytes(std::string_view tail, std::string_view line);

// Where the list text lives: the window keeps it in its text area.
class TListStore {
public:
    virtual ~TListStore() = default;
    // The whole text as Windows-1252 bytes with CR LF line breaks.
    [[nodiscard]] virtual std::string Text() const = 0;
    // The last `count` bytes of the text, or the whole text when it is shorter. Must not cost
    // more than the bytes it returns: the list asks it on every append.
    [[nodiscard]] virtual std::string Tail(std::size_t count) const = 0;
    virtual void InsertAtEnd(std::string_view bytes) = 0;
    virtual void Clear() = 0;
    // The same as one step that the list's undo takes back whole: many lines imported at once,
    // a list opened from a file. False when the operator gave a long insertion up: the text and
    // its undo are as they were.
    virtual bool InsertAtEndAsOneStep(std::string_view bytes) {
        InsertAtEnd(bytes);
        return true;
    }
    virtual bool ReplaceAsOneStep(std::string_view bytes) {
        Clear();
        InsertAtEnd(bytes);
        return true;
    }

protected:
    TListStore() = default;
    TListStore(const TListStore&) = default;
    TListStore& operator=(const TListStore&) = default;
};

// The list of the run, over a store it does not own: it keeps no copy of the text.
class TCollaboratorList {
public:
    explicit TCollaboratorList(TListStore& store) : store_(store) {}

    void AppendLine(std::string_view line);
    // Each line by the append rule, all of them as one step of the list's undo. False when the
    // operator gave the append up: the list is as it was.
    bool AppendLines(const std::vector<std::string>& lines);
    // The same for lines given one after another, each ending in CR LF: many lines are held once.
    bool AppendJoinedLines(std::string_view lines);
    void Clear() { store_.Clear(); }
    // The whole text replaced, as one step of the list's undo; false when the operator gave it
    // up, and the list is as it was.
    bool Replace(std::string_view text) { return store_.ReplaceAsOneStep(text); }
    [[nodiscard]] std::string Text() const { return store_.Text(); }

private:
    TListStore& store_;
};

} // namespace morvela
