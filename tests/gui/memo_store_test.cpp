// The list's store over the text area: the area's text as the clock reads it, CR LF for every
// kind of line break the area can hold and one Windows-1252 byte for every other character.
#include "memo.h"

#include <QPlainTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace morvela::test {
namespace {

std::string Repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

struct TStoreText {
    const char* name;
    QString area; // inserted into the area's document: "\n" starts a paragraph
    std::string bytes;
};

void PrintTo(const TStoreText& row, std::ostream* out) {
    *out << row.name;
}

class MemoStoreText : public ::testing::TestWithParam<TStoreText> {};

TEST_P(MemoStoreText, IsTheAreasTextWithCrLfBreaksInWindows1252) {
    platform::TMemo memo(nullptr);
    QTextCursor(memo.document()).insertText(GetParam().area);
    EXPECT_EQ(memo.Store().Text(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, MemoStoreText,
    ::testing::Values(
        TStoreText{"Empty", QString(), ""},
        TStoreText{"OneLineWithoutBreak", QStringLiteral("1+1+I[012345678901[ANA[0[1[7"),
                   "1+1+I[012345678901[ANA[0[1[7"},
        TStoreText{"ParagraphBreaks", QStringLiteral("a\nb\n"), "a\r\nb\r\n"},
        TStoreText{"EmptyLinesOnly", QStringLiteral("\n\n\n"), "\r\n\r\n\r\n"},
        TStoreText{"LineSeparatorInsideAParagraph", QStringLiteral("a\u2028b"), "a\r\nb"},
        // Each break inside a paragraph needs one byte more than the area has characters.
        TStoreText{"NothingButLineSeparators", QStringLiteral("\u2028\u2028\u2028\u2028"),
                   "\r\n\r\n\r\n\r\n"},
        TStoreText{"BothKindsOfBreak", QStringLiteral("\u2028a\n\u2028\nb\u2028"),
                   "\r\na\r\n\r\n\r\nb\r\n"},
        TStoreText{"Windows1252BeyondAscii", QStringLiteral("CONCEIÇÃO €Š\nÿ“x”"),
                   "CONCEI\xC7\xC3O \x80\x8A\r\n\xFF\x93x\x94"},
        TStoreText{"ManyParagraphs", QStringLiteral("ç\n").repeated(2000),
                   Repeated("\xE7\r\n", 2000)},
        TStoreText{"ManyLineSeparators", QStringLiteral("é\u2028").repeated(2000) + u'!',
                   Repeated("\xE9\r\n", 2000) + "!"}),
    [](const ::testing::TestParamInfo<TStoreText>& row) { return std::string(row.param.name); });

// The list's own document refuses such a character, so the fault is shown on a document without
// the list's layout: Text() never writes a stand-in byte.
TEST(MemoStore, ACharacterWithoutAByteIsAFaultNotAByte) {
    platform::TMemo memo(nullptr);
    QTextCursor(memo.document()).insertText(QStringLiteral("ab\n中"));
    EXPECT_EQ(memo.Store().Text(), "ab\r\n");

    auto* plain = new QTextDocument(&memo);
    plain->setDocumentLayout(new QPlainTextDocumentLayout(plain));
    memo.setDocument(plain);
    QTextCursor(memo.document()).insertText(QStringLiteral("ab\n中"));
    EXPECT_THROW((void)memo.Store().Text(), std::runtime_error);
}

} // namespace
} // namespace morvela::test
