// The list's store over the text area: the area's text as the clock reads it, CR LF for every
// kind of line break the area can hold and one Windows-1252 byte for every other character.
#include "list_document.h"
#include "memo.h"

#include <QPlainTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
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

// A read-out that goes by runs of characters (as vector code or a chunked buffer would) fails at
// the edges of its runs: these cases put line breaks and characters that are not their own code
// at each edge of a run of sixteen.
constexpr int kBlock = 16;
// `count` ASCII characters that differ from their neighbours, so that a byte out of place shows.
std::string AsciiBytes(int count) {
    static constexpr char kCycle[] =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        bytes += kCycle[static_cast<std::size_t>(i) % (sizeof kCycle - 1)];
    }
    return bytes;
}
QString Ascii(int count) {
    return QString::fromLatin1(AsciiBytes(count));
}
// Lines of every length from 0 to 63, `rounds` times over: each break falls once at each place
// of a run, alone in it or beside another, over more than 4096 bytes. "\n" starts a paragraph;
// U+2028 breaks a line inside one.
QString LinesOfEveryLength(int rounds, QChar lineBreak = u'\n') {
    QString text;
    for (int round = 0; round < rounds; ++round) {
        for (int length = 0; length < 4 * kBlock; ++length) {
            text += Ascii(length) + lineBreak;
        }
    }
    return text;
}
std::string LinesOfEveryLengthBytes(int rounds) {
    std::string bytes;
    for (int round = 0; round < rounds; ++round) {
        for (int length = 0; length < 4 * kBlock; ++length) {
            bytes += AsciiBytes(length) + "\r\n";
        }
    }
    return bytes;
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
    platform::TListDocument list(nullptr);
    platform::TMemo memo(list, nullptr);
    QTextCursor(memo.document()).insertText(GetParam().area);
    EXPECT_EQ(list.Text(), GetParam().bytes);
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

INSTANTIATE_TEST_SUITE_P(
    BlockEdges, MemoStoreText,
    ::testing::Values(
        TStoreText{"AsciiOneShortOfABlock", Ascii(kBlock - 1), AsciiBytes(kBlock - 1)},
        TStoreText{"AsciiOneBlock", Ascii(kBlock), AsciiBytes(kBlock)},
        TStoreText{"AsciiOneBlockAndOne", Ascii(kBlock + 1), AsciiBytes(kBlock + 1)},
        TStoreText{"AsciiSeveralBlocksAndARest", Ascii(5 * kBlock + 3), AsciiBytes(5 * kBlock + 3)},
        // U+00A0..U+00FF are their own byte too, among ASCII.
        TStoreText{"Latin1LettersFillingBlocks",
                   QStringLiteral("\u00A0ÇÃÔÉçãõé§ªº«»¿ÿ").repeated(3) + QStringLiteral("ÀÁ"),
                   Repeated("\xA0\xC7\xC3\xD4\xC9\xE7\xE3\xF5\xE9\xA7\xAA\xBA\xAB\xBB\xBF\xFF", 3) +
                       "\xC0\xC1"},
        TStoreText{"EuroFirstInABlock", u'€' + Ascii(kBlock), "\x80" + AsciiBytes(kBlock)},
        TStoreText{"EuroLastInABlock", Ascii(kBlock - 1) + u'€' + Ascii(kBlock),
                   AsciiBytes(kBlock - 1) + "\x80" + AsciiBytes(kBlock)},
        TStoreText{"EuroFirstInTheSecondBlock", Ascii(kBlock) + u'€' + Ascii(3),
                   AsciiBytes(kBlock) + "\x80" + AsciiBytes(3)},
        TStoreText{"EuroLastOfTheText", Ascii(2 * kBlock - 1) + u'€',
                   AsciiBytes(2 * kBlock - 1) + "\x80"},
        TStoreText{"BreakAtEachEdgeOfABlock",
                   Ascii(kBlock - 1) + u'\n' + Ascii(kBlock) + u'\n' + Ascii(kBlock + 1) + u'\n',
                   AsciiBytes(kBlock - 1) + "\r\n" + AsciiBytes(kBlock) + "\r\n" +
                       AsciiBytes(kBlock + 1) + "\r\n"},
        TStoreText{"OthersSideBySideAcrossAnEdge",
                   Ascii(kBlock - 2) + QStringLiteral("€Š\n\u2028ž") + Ascii(kBlock),
                   AsciiBytes(kBlock - 2) + "\x80\x8A\r\n\r\n\x9E" + AsciiBytes(kBlock)},
        // The five bytes Windows-1252 leaves undefined stand for the C1 control of their value.
        TStoreText{"UndefinedBytesAtTheEdges",
                   Ascii(kBlock - 1) + QChar(0x81) + QChar(0x9D) + Ascii(kBlock - 2) + QChar(0x8D),
                   AsciiBytes(kBlock - 1) + "\x81\x9D" + AsciiBytes(kBlock - 2) + "\x8D"},
        TStoreText{"LinesOfEveryLengthOverSeveralChunks", LinesOfEveryLength(3),
                   LinesOfEveryLengthBytes(3)},
        TStoreText{"LineSeparatorsAtEveryPlaceOverSeveralChunks",
                   LinesOfEveryLength(3, QChar(0x2028)), LinesOfEveryLengthBytes(3)},
        // A lone character whose byte is not its own code, among breaks at every place.
        TStoreText{"LoneEuroAmongLinesOfEveryLength", LinesOfEveryLength(1).replace(u'7', u'€'),
                   [] {
                       std::string bytes = LinesOfEveryLengthBytes(1);
                       std::replace(bytes.begin(), bytes.end(), '7', '\x80');
                       return bytes;
                   }()}),
    [](const ::testing::TestParamInfo<TStoreText>& row) { return std::string(row.param.name); });

// The list's own document refuses a character without a byte; a plain one shows what Text() does
// should one get in all the same.
void UsePlainDocument(platform::TMemo& memo) {
    auto* plain = new QTextDocument(&memo);
    plain->setDocumentLayout(new QPlainTextDocumentLayout(plain));
    memo.setDocument(plain);
}

// Text() never writes a stand-in byte for a character without one.
TEST(MemoStore, ACharacterWithoutAByteIsAFaultNotAByte) {
    platform::TListDocument list(nullptr);
    platform::TMemo memo(list, nullptr);
    QTextCursor(memo.document()).insertText(QStringLiteral("ab\n中"));
    EXPECT_EQ(list.Text(), "ab\r\n");

    UsePlainDocument(memo);
    QTextCursor(memo.document()).insertText(QStringLiteral("ab\n中"));
    EXPECT_THROW((void)platform::ListBytes(*memo.document()), std::runtime_error);
}

struct TNoByte {
    const char* name;
    QString area;
};

void PrintTo(const TNoByte& row, std::ostream* out) {
    *out << row.name;
}

class MemoStoreNoByte : public ::testing::TestWithParam<TNoByte> {};

// Wherever the character falls, it is refused, never written as some byte.
TEST_P(MemoStoreNoByte, IsAFaultWhereverItFalls) {
    platform::TListDocument list(nullptr);
    platform::TMemo memo(list, nullptr);
    UsePlainDocument(memo);
    QTextCursor(memo.document()).insertText(GetParam().area);
    EXPECT_THROW((void)platform::ListBytes(*memo.document()), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(
    BlockEdges, MemoStoreNoByte,
    ::testing::Values(
        // C1 controls other than the undefined bytes' have no byte, next to Latin-1 that has.
        TNoByte{"FirstC1ControlFirstInABlock", QChar(0x80) + Ascii(kBlock)},
        TNoByte{"LastC1ControlLastInABlock", Ascii(kBlock - 1) + QChar(0x9F) + Ascii(kBlock)},
        TNoByte{"FirstAboveLatin1InTheSecondBlock", Ascii(kBlock) + QChar(0x100) + Ascii(2)},
        TNoByte{"CjkLastOfTheText", Ascii(2 * kBlock + 5) + QChar(0x4E2D)}),
    [](const ::testing::TestParamInfo<TNoByte>& row) { return std::string(row.param.name); });

} // namespace
} // namespace morvela::test
