// A spreadsheet's bytes to its text: the encoding found, and each decoded as Qt decodes it.
#include "file_read.h"
#include "sheet_reader.h"
#include "sheet_text.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace morvela::test {
namespace {

using platform::TTextEncoding;

struct TEncodingCase {
    const char* Name;
    QByteArray Bytes;
    TTextEncoding Found;
};

class SheetEncodingTest : public ::testing::TestWithParam<TEncodingCase> {};

// Every case holds "NOME;PIS" and "JOÃO;1" in its own encoding.
TEST_P(SheetEncodingTest, FindsTheEncodingAndDecodesTheCells) {
    const TEncodingCase& c = GetParam();
    EXPECT_EQ(platform::DetectEncoding(c.Bytes), c.Found);
    const QString text = platform::DecodeSheet(c.Bytes, c.Found);
    EXPECT_EQ(ReadSheetRows(platform::View(text), u';'),
              (std::vector<TSheetRow>{{u"NOME", u"PIS"}, {u"JO\u00C3O", u"1"}}));
}

QByteArray Utf16(const char16_t* text, bool bigEndian, bool mark) {
    QByteArray bytes;
    if (mark) {
        bytes += bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    }
    for (const char16_t* p = text; *p != 0; ++p) {
        const char high = static_cast<char>(*p >> 8);
        const char low = static_cast<char>(*p & 0xFF);
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1}
                           : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, SheetEncodingTest,
    ::testing::Values(
        TEncodingCase{"Utf8", QByteArray("NOME;PIS\r\nJO\xC3\x83O;1\r\n"), TTextEncoding::teUtf8},
        TEncodingCase{"Utf8WithMark", QByteArray("\xEF\xBB\xBFNOME;PIS\r\nJO\xC3\x83O;1"),
                      TTextEncoding::teUtf8},
        TEncodingCase{"Windows1252", QByteArray("NOME;PIS\r\nJO\xC3O;1\r\n"),
                      TTextEncoding::teWindows1252},
        TEncodingCase{"Utf16LEWithMark", Utf16(u"NOME;PIS\r\nJO\u00C3O;1\r\n", false, true),
                      TTextEncoding::teUtf16LE},
        TEncodingCase{"Utf16BEWithMark", Utf16(u"NOME;PIS\r\nJO\u00C3O;1\r\n", true, true),
                      TTextEncoding::teUtf16BE}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(DecodeSheet, TakesAnEncodingChosenByHandWithoutAMark) {
    const QByteArray bytes = Utf16(u"NOME;PIS", false, false);
    EXPECT_EQ(platform::DecodeSheet(bytes, TTextEncoding::teUtf16LE), QStringLiteral("NOME;PIS"));
    // Windows-1252 read as UTF-8: the bad byte shows, it does not vanish.
    EXPECT_EQ(platform::DecodeSheet(QByteArray("JO\xC3O"), TTextEncoding::teUtf8),
              QStringLiteral("JO\uFFFDO"));
    EXPECT_EQ(platform::DecodeSheet(QByteArray("\x80\x81"), TTextEncoding::teWindows1252),
              QStringLiteral("\u20AC\u0081"));
}

TEST(ReadFileBytes, ReadsUpToTheLimitAndSaysWhyAFileCannotBeRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();
    const auto read = platform::ReadFileBytes(path, 5);
    EXPECT_EQ(read.Result, platform::TFileRead::frRead);
    EXPECT_EQ(read.Bytes, QByteArray("12345"));
    EXPECT_EQ(platform::ReadFileBytes(path, 4).Result, platform::TFileRead::frTooLarge);
    const auto missing = platform::ReadFileBytes(dir.filePath(QStringLiteral("none.csv")), 5);
    EXPECT_EQ(missing.Result, platform::TFileRead::frUnreadable);
    EXPECT_FALSE(missing.Error.isEmpty());
}

} // namespace
} // namespace morvela::test
