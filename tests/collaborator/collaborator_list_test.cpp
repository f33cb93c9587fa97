/*
 * Checks how record lines are added to a list whose text lives in a store that the operator may
 * also edit. The list looks at the end of the store's text to decide where the CR LF goes, and
 * writes through the store, so an in-memory store is enough to observe it. Appending one line,
 * several lines or one joined text must leave the same bytes. Clearing and replacing act on the
 * whole text.
 */
#include "collaborator_list.h"

#include <gtest/gtest.h>

namespace morvela {
namespace {

// The list's text held in memory, as the text area holds it in the window.
class TMemoryListStore final : public TListStore {
public:
    TMemoryListStore() = default;
    explicit TMemoryListStore(std::string text) : text_(std::move(text)) {}

    [[nodiscard]] std::string Text() const override { return text_; }
    [[nodiscard]] std::string Tail(std::size_t count) const override {
        // The sizes are unsigned, so a text shorter than count must not be subtracted from: "a"
        // with count 2 starts at 0 and comes back whole.
        return text_.substr(text_.size() > count ? text_.size() - count : 0);
    }
    void InsertAtEnd(std::string_view bytes) override { text_.append(bytes); }
    void Clear() override { text_.clear(); }

private:
    std::string text_;
};

const std::string L1 = "1+1+I[012345678901[JOANA EXEMPLO[1[1[4321";
const std::string L2 = "1+1+A[012345678901[JOANA EXEMPLO[0[1[4321";
const std::string L3 = "1+1+E[000000000000[ [0[1[a7";

// Appends the lines one by one to a list that starts with the given text, and returns what the
// store then holds.
std::string Appended(std::string before, std::initializer_list<std::string> lines) {
    TMemoryListStore store(std::move(before));
    TCollaboratorList list(store);
    for (const auto& line : lines) {
        list.AppendLine(line);
    }
    return list.Text();
}

TEST(AppendLine, FollowsTheLineBreakRuleOnEveryKindOfEnding) {
    struct Case {
        const char* what;
        std::string before;
        std::initializer_list<std::string> lines;
        std::string after;
    };
    // After an empty text or a CR LF, the line is written with a CR LF behind it. After anything
    // else the CR LF goes before the line and none follows, so a list that lost its final break
    // stays without one.
    const Case cases[] = {
        {"empty list", "", {L1}, L1 + "\r\n"},
        {"ends with CR LF", L1 + "\r\n", {L2}, L1 + "\r\n" + L2 + "\r\n"},
        {"final break deleted", L1, {L2}, L1 + "\r\n" + L2},
        {"stays without break", L1, {L2, L3}, L1 + "\r\n" + L2 + "\r\n" + L3},
        {"empty last line stays", L1 + "\r\n\r\n", {L2}, L1 + "\r\n\r\n" + L2 + "\r\n"},
        {"single CR LF", "\r\n", {L1}, "\r\n" + L1 + "\r\n"},
        {"blanks on last line", L1 + "\r\n  ", {L2}, L1 + "\r\n  \r\n" + L2},
        {"lone LF is no break", "x\n", {L1}, "x\n\r\n" + L1},
        {"lone CR is no break", "x\r", {L1}, "x\r\r\n" + L1},
        {"same line twice", "", {L1, L1}, L1 + "\r\n" + L1 + "\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Appended(c.before, c.lines), c.after) << c.what;
    }
}

TEST(AppendLine, TwoGenerationsGiveTheEightySixByteList) {
    const std::string text = Appended("", {L1, L2});
    // Each of the two lines has 41 bytes and a CR LF: 2 * 43 = 86.
    EXPECT_EQ(text.size(), 86U);
    EXPECT_EQ(text, L1 + "\r\n" + L2 + "\r\n");
}

TEST(AppendedBytes, DependsOnlyOnTheLastTwoBytes) {
    EXPECT_EQ(AppendedBytes("", "L"), "L\r\n");
    EXPECT_EQ(AppendedBytes("\r\n", "L"), "L\r\n");
    // Half a break is no break: a final CR alone still gets a whole CR LF before the line.
    EXPECT_EQ(AppendedBytes("x\r", "L"), "\r\nL");
    EXPECT_EQ(AppendedBytes("\n", "L"), "\r\nL");
    EXPECT_EQ(AppendedBytes("x", "L"), "\r\nL");
}

TEST(Clear, EmptiesTheListAndAppendStartsAfresh) {
    TMemoryListStore store(L1 + "\r\nhand typed");
    TCollaboratorList list(store);
    list.Clear();
    EXPECT_EQ(list.Text(), "");
    // Clearing an empty list is allowed and changes nothing.
    list.Clear();
    EXPECT_EQ(list.Text(), "");
    list.AppendLine(L2);
    EXPECT_EQ(list.Text(), Appended("", {L2}));
}

TEST(TCollaboratorList, KeepsNoCopyOfTheStoreText) {
    TMemoryListStore store;
    TCollaboratorList list(store);
    list.AppendLine(L1);
    store.InsertAtEnd("typed by the operator"); // an edit in the text area
    EXPECT_EQ(list.Text(), L1 + "\r\ntyped by the operator");
    // The typed text has no break at its end, so L2 gets its CR LF in front. A list that
    // remembered its own last append would miss this.
    list.AppendLine(L2);
    EXPECT_EQ(store.Text(), L1 + "\r\ntyped by the operator\r\n" + L2);
}

TEST(TMemoryListStore, TailIsAtMostTheWholeText) {
    EXPECT_EQ(TMemoryListStore("").Tail(2), "");
    EXPECT_EQ(TMemoryListStore("a").Tail(2), "a");
    EXPECT_EQ(TMemoryListStore("abc").Tail(2), "bc");
}

TEST(TCollaboratorList, AppendLinesGivesWhatAppendingEachLineGives) {
    const std::vector<std::string> lines = {"L1", "L2", "L3"};
    // The starts cover both branches of the break rule. From "X" the result is X, L1, L2 and L3
    // with CR LF between them and none at the end, so the final CR LF of the joined text has to be
    // dropped there.
    for (const std::string start : {"", "X\r\n", "X", "X\r\n\r\n", "\r\n", "  "}) {
        TMemoryListStore one(start);
        TMemoryListStore joined(start);
        TMemoryListStore each(start);
        TCollaboratorList(one).AppendLines(lines);
        TCollaboratorList(joined).AppendJoinedLines("L1\r\nL2\r\nL3\r\n");
        for (const std::string& line : lines) {
            TCollaboratorList(each).AppendLine(line);
        }
        EXPECT_EQ(one.Text(), each.Text()) << start;
        EXPECT_EQ(joined.Text(), each.Text()) << start;
    }
    TMemoryListStore store("X");
    // With no lines nothing is written, not even the break that "X" lacks.
    TCollaboratorList(store).AppendLines({});
    EXPECT_EQ(store.Text(), "X");
}

TEST(TCollaboratorList, ReplaceTakesTheWholeText) {
    TMemoryListStore store("OLD\r\n");
    EXPECT_TRUE(TCollaboratorList(store).Replace("NEW\r\n"));
    EXPECT_EQ(store.Text(), "NEW\r\n");
}

} // namespace
} // namespace morvela
