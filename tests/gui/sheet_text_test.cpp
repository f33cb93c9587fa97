// A spreadsheet's bytes to its text: the encoding found, and each decoded as Qt decodes it; and
// the read of a file, at once or off the window's thread.
#include "modal_driver.h"
#include "sheet_reader.h"
#include "sheet_text.h"
#include "waiting_reads.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace morvela::test {
namespace {

using formats::TTextEncoding;

struct TEncodingCase {
    const char* Name;
    QByteArray Bytes;
    TTextEncoding Found;
};

class SheetEncodingTest : public ::testing::TestWithParam<TEncodingCase> {};

// Every case holds "NOME;PIS" and "JOÃO;1" in its own encoding.
TEST_P(SheetEncodingTest, FindsTheEncodingAndDecodesTheCells) {
    const TEncodingCase& c = GetParam();
    const formats::TSheetSource source = formats::DecodeSheetFile(c.Bytes);
    EXPECT_EQ(source.Encoding, c.Found);
    EXPECT_EQ(source.Bytes, c.Bytes);
    const QString text = formats::DecodeSheet(c.Bytes, c.Found);
    EXPECT_EQ(source.Text, text);
    EXPECT_EQ(ReadSheetRows(formats::View(text), u';'),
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
                      TTextEncoding::teUtf16BE},
        // Without a mark, told by the NUL in every second byte.
        TEncodingCase{"Utf16LEWithoutMark", Utf16(u"NOME;PIS\r\nJO\u00C3O;1\r\n", false, false),
                      TTextEncoding::teUtf16LE},
        TEncodingCase{"Utf16BEWithoutMark", Utf16(u"NOME;PIS\r\nJO\u00C3O;1\r\n", true, false),
                      TTextEncoding::teUtf16BE}),
    [](const auto& param) { return std::string(param.param.Name); });

// A UTF-8 file with a stray byte: UTF-8, the byte shown as U+FFFD in its own row; a file whose
// bytes beyond ASCII mostly fail as UTF-8 is Windows-1252.
TEST(DecodeSheetFile, MostlyUtf8IsUtf8WithTheBadByteInItsRow) {
    const formats::TSheetSource mostly = formats::DecodeSheetFile(
        QByteArray("NOME;PIS\r\nJO\xC3\x83O;1\r\nCONCEI\xC3\x87\xC3\x83O;2\r\n"
                   "ANT\xD4NIO;3\r\n"));
    EXPECT_EQ(mostly.Encoding, TTextEncoding::teUtf8);
    const TSheetText sheet = ReadSheet(formats::View(mostly.Text), u';');
    EXPECT_EQ(sheet.Rows[3], (TSheetRow{u"ANT\uFFFDNIO", u"3"}));
    EXPECT_EQ(sheet.Problems,
              (std::vector<TRowReadProblem>{{4, TReadProblem::rpUnreadableCharacter}}));

    const formats::TSheetSource mostlyNot =
        formats::DecodeSheetFile(QByteArray("JO\xC3O;1\r\nCONCEI\xC7\xC3O;2\r\nS\xC3\x83O;3"));
    EXPECT_EQ(mostlyNot.Encoding, TTextEncoding::teWindows1252);
    EXPECT_EQ(mostlyNot.Text, QStringLiteral("JOÃO;1\r\nCONCEIÇÃO;2\r\nSÃ\u0192O;3"));
    // A short text of Latin letters with no NUL is no UTF-16.
    EXPECT_EQ(formats::DetectEncoding(QByteArray("A")), TTextEncoding::teUtf8);
    EXPECT_EQ(formats::DetectEncoding(QByteArray()), TTextEncoding::teUtf8);
}

TEST(DecodeSheet, TakesAnEncodingChosenByHandWithoutAMark) {
    const QByteArray bytes = Utf16(u"NOME;PIS", false, false);
    EXPECT_EQ(formats::DecodeSheet(bytes, TTextEncoding::teUtf16LE), QStringLiteral("NOME;PIS"));
    // Windows-1252 read as UTF-8: the bad byte shows, it does not vanish.
    EXPECT_EQ(formats::DecodeSheet(QByteArray("JO\xC3O"), TTextEncoding::teUtf8),
              QStringLiteral("JO\uFFFDO"));
    EXPECT_EQ(formats::DecodeSheet(QByteArray("\x80\x81"), TTextEncoding::teWindows1252),
              QStringLiteral("\u20AC\u0081"));
}

TEST(ReadFileBytes, ReadsUpToTheLimitAndSaysWhyAFileCannotBeRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();
    const auto read = formats::ReadFileBytes(path, 5);
    EXPECT_EQ(read.Result, formats::TFileRead::frRead);
    EXPECT_EQ(read.Bytes, QByteArray("12345"));
    EXPECT_EQ(formats::ReadFileBytes(path, 4).Result, formats::TFileRead::frTooLarge);
    const auto missing = formats::ReadFileBytes(dir.filePath(QStringLiteral("none.csv")), 5);
    EXPECT_EQ(missing.Result, formats::TFileRead::frUnreadable);
    EXPECT_FALSE(missing.Error.isEmpty());
#ifndef Q_OS_WIN
    // A file whose size the system gives as 0 is still measured by what it holds.
    const auto status = formats::ReadFileBytes(QStringLiteral("/proc/self/status"), 1 << 20);
    EXPECT_EQ(status.Result, formats::TFileRead::frRead);
    EXPECT_TRUE(status.Bytes.startsWith("Name:"));
    EXPECT_EQ(formats::ReadFileBytes(QStringLiteral("/proc/self/status"), 5).Result,
              formats::TFileRead::frTooLarge);
#endif
}

// Told from the file system's entry: opening a pipe with no writer would never return.
TEST(ReadFileBytes, NeverOpensWhatIsNotARegularFile) {
    QTemporaryDir dir;
    std::vector<QString> paths = {dir.path()};
#ifdef Q_OS_WIN
    paths.push_back(QStringLiteral("\\\\.\\pipe\\morvela-test"));
    paths.push_back(QStringLiteral("//./pipe/morvela-test"));
#else
    const QString fifo = dir.filePath(QStringLiteral("pipe.csv"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    paths.push_back(fifo);
    paths.push_back(QStringLiteral("/dev/null"));
#endif
    for (const QString& path : paths) {
        const auto read = formats::ReadFileBytes(path, 5);
        EXPECT_EQ(read.Result, formats::TFileRead::frNotRegular) << path.toStdString();
        EXPECT_TRUE(read.Bytes.isEmpty());
    }
}

// Work that ends in time shows nothing; work past half a second shows the progress bar, whose
// CANCELAR ends the wait at once, work still running or not.
TEST(RunOffTheWindowThread, ShowsProgressPastHalfASecondAndCancelReturnsAtOnce) {
    TModalDriver modal;
    std::atomic<qint64> reported{0};
    EXPECT_TRUE(platform::RunOffTheWindowThread(
        nullptr, {QStringLiteral("LENDO"), QStringLiteral("CANCELAR")}, 10,
        [&reported](const std::atomic<bool>&, std::atomic<qint64>& done) {
            done.store(10);
            reported.store(10);
        }));
    EXPECT_EQ(reported.load(), 10);

    QStringList seen;
    modal.ThenCancelProgress([&seen](QProgressDialog& dialog) {
        seen << dialog.windowTitle() << dialog.labelText()
             << dialog.findChild<QPushButton*>()->text();
    });
    QElapsedTimer clock;
    clock.start();
    const bool finished = platform::RunOffTheWindowThread(
        nullptr, {QStringLiteral("LENDO O ARQUIVO: x"), QStringLiteral("CANCELAR")}, 100,
        [](const std::atomic<bool>& canceled, std::atomic<qint64>& done) {
            done.store(40);
            while (!canceled.load()) { // a read the system holds until the operator gives up
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    EXPECT_FALSE(finished);
    EXPECT_GE(clock.elapsed(), 500);
    EXPECT_TRUE(modal.AllAnswered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("MORVELA"), QStringLiteral("LENDO O ARQUIVO: x"),
                                 QStringLiteral("CANCELAR")}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ReadFileBytesWaiting, ReadsAsTheReadAtOnceDoes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray bytes(3 * 1024 * 1024 + 7, 'A'); // more than one piece
    file.write(bytes);
    file.close();
    const platform::TWaitTexts texts{QStringLiteral("LENDO"), QStringLiteral("CANCELAR")};
    const auto read = platform::ReadFileBytesWaiting(nullptr, path, bytes.size(), texts);
    EXPECT_EQ(read.Result, formats::TFileRead::frRead);
    EXPECT_EQ(read.Bytes, bytes);
    EXPECT_EQ(platform::ReadFileBytesWaiting(nullptr, path, bytes.size() - 1, texts).Result,
              formats::TFileRead::frTooLarge);
    EXPECT_EQ(platform::ReadFileBytesWaiting(nullptr, dir.path(), 5, texts).Result,
              formats::TFileRead::frNotRegular);
    const auto missing =
        platform::ReadFileBytesWaiting(nullptr, dir.filePath(QStringLiteral("none")), 5, texts);
    EXPECT_EQ(missing.Result, formats::TFileRead::frUnreadable);
    EXPECT_FALSE(missing.Error.isEmpty());
}

} // namespace
} // namespace morvela::test
