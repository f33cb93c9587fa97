// A spreadsheet's bytes to its text: the encoding found, and each decoded as Qt decodes it; and
// the read of a file, at once or off the window's thread.
#include "modal_driver.h"
#include "sheet_reader.h"
#include "sheet_text.h"
#include "waiting_reads.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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
        nullptr, {QStringLiteral("LENDO"), QStringLiteral("CANCELAR")},
        [&reported](const TProgress& progress) {
            progress(10, 10);
            reported.store(10);
        }));
    EXPECT_EQ(reported.load(), 10);

    QStringList seen;
    int shown = -1;
    modal.ThenCancelProgress([&seen, &shown](QProgressDialog& dialog) {
        seen << dialog.windowTitle() << dialog.labelText()
             << dialog.findChild<QPushButton*>()->text();
        shown = dialog.value() * 100 / dialog.maximum();
    });
    QElapsedTimer clock;
    clock.start();
    // Held by the work for as long as its thread is kept.
    const auto token = std::make_shared<int>(0);
    const bool finished = platform::RunOffTheWindowThread(
        nullptr, {QStringLiteral("LENDO O ARQUIVO: x"), QStringLiteral("CANCELAR")},
        [token](const TProgress& progress) {
            while (progress(40, 100)) { // a read the system holds until the operator gives up
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    EXPECT_FALSE(finished);
    EXPECT_GE(clock.elapsed(), 500);
    EXPECT_TRUE(modal.AllAnswered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("MORVELA"), QStringLiteral("LENDO O ARQUIVO: x"),
                                 QStringLiteral("CANCELAR")}));
    EXPECT_EQ(shown, 40);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The work left running heeds the cancel, ends, and its thread is let go.
    QTRY_COMPARE(token.use_count(), 1);
}

// Work that heeds no cancel, as a read held by a dead drive: CANCELAR returns at once all the same,
// and the result the work makes once the system lets it go is dropped.
TEST(ResultOffTheWindowThread, CancelarDoesNotWaitForWorkThatHeedsNoCancel) {
    TModalDriver modal;
    modal.ThenCancelProgress();
    std::promise<void> release;
    std::promise<void> ended;
    const auto token = std::make_shared<int>(7);
    const std::optional<std::shared_ptr<int>> result =
        platform::ResultOffTheWindowThread<std::shared_ptr<int>>(
            nullptr, {QStringLiteral("LENDO"), QStringLiteral("CANCELAR")},
            [held = release.get_future().share(), &ended, token](const TProgress&) {
                held.wait();
                ended.set_value();
                return token;
            });
    EXPECT_FALSE(result);
    EXPECT_TRUE(modal.AllAnswered());
    std::future<void> end = ended.get_future();
    EXPECT_EQ(end.wait_for(std::chrono::seconds(0)), std::future_status::timeout); // still held
    release.set_value();
    end.wait();
    // The work's thread and what it made go once it is over: nothing is left holding the token.
    QTRY_COMPARE(token.use_count(), 1);
}

// Closing the waiting window (its close, a dialog's reject) gives the wait up as CANCELAR does:
// work waited for has stopped when the wait returns, and nothing is delivered.
TEST(RunOffTheWindowThread, ClosingTheWaitingWindowStopsTheWork) {
    const std::vector<std::pair<const char*, std::function<void(QDialog&)>>> closings = {
        {"reject",
         [](QDialog& window) {
             window.reject();
         }},
        {"close",
         [](QDialog& window) {
             window.close();
         }},
    };
    for (const auto& [name, closing] : closings) {
        QDialog window;
        window.show();
        bool stopped = false;
        std::int64_t steps = 0;
        const bool finished = platform::RunOffTheWindowThread(
            &window, {QStringLiteral("LENDO"), QStringLiteral("CANCELAR")},
            [&](const TProgress& progress) {
                // The window is closed once the work runs, on the window's own thread.
                QMetaObject::invokeMethod(
                    &window, [&window, &closing] { closing(window); }, Qt::QueuedConnection);
                while (progress(++steps, 0)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                stopped = true;
            },
            platform::kShowProgressAfter, platform::TOnCancel::ocWaitForIt);
        EXPECT_FALSE(finished) << name;
        EXPECT_TRUE(stopped) << name;
        EXPECT_FALSE(window.isVisible()) << name;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << name;

        // Work left running after the close: no result.
        QDialog other;
        other.show();
        const auto token = std::make_shared<int>(0); // held by the work while its thread is kept
        const std::optional<int> result = platform::ResultOffTheWindowThread<int>(
            &other, {QStringLiteral("LENDO"), QStringLiteral("CANCELAR")},
            [&other, &closing, token](const TProgress& progress) {
                QMetaObject::invokeMethod(
                    &other, [&other, &closing] { closing(other); }, Qt::QueuedConnection);
                while (progress(0, 0)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                return 1;
            });
        EXPECT_FALSE(result) << name;
        QTRY_COMPARE(token.use_count(), 1); // it ended, and its thread was let go
    }
}

// Past its point of no return the work is waited for: CANCELAR is disabled, and neither Esc, a
// close of the bar nor a close of the waiting window gives the wait up.
TEST(RunOffTheWindowThread, WorkThatHoldsOnIsWaitedForToItsEnd) {
    QDialog window;
    window.show();
    TModalDriver modal;
    std::promise<void> release;
    bool cancelEnabled = true;
    modal.Then([&](QWidget* widget) {
        auto* bar = qobject_cast<QProgressDialog*>(widget);
        ASSERT_NE(bar, nullptr) << "no progress bar";
        auto* cancel = bar->findChild<QPushButton*>();
        QTRY_VERIFY(!cancel->isEnabled());
        cancelEnabled = cancel->isEnabled();
        QTest::mouseClick(cancel, Qt::LeftButton);
        QTest::keyClick(bar, Qt::Key_Escape);
        bar->close();
        window.close();
        release.set_value();
    });
    bool heldOn = false;
    bool ended = false;
    EXPECT_TRUE(platform::RunOffTheWindowThread(
        &window, {QStringLiteral("GRAVANDO"), QStringLiteral("CANCELAR")},
        [&, released = release.get_future().share()](const TProgress& progress,
                                                     const platform::THoldOn& holdOn) {
            progress(1, 2);
            heldOn = holdOn();
            released.wait();
            ended = progress(2, 2); // the wait was not given up
        },
        std::chrono::milliseconds(0), platform::TOnCancel::ocLeaveRunning));
    EXPECT_TRUE(modal.AllAnswered());
    EXPECT_FALSE(cancelEnabled);
    EXPECT_TRUE(heldOn);
    EXPECT_TRUE(ended);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Given up first, the work learns it at its point of no return and goes no further.
TEST(RunOffTheWindowThread, WorkGivenUpBeforeItHoldsOnIsToldSo) {
    TModalDriver modal;
    modal.ThenCancelProgress();
    std::optional<bool> heldOn;
    EXPECT_FALSE(platform::RunOffTheWindowThread(
        nullptr, {QStringLiteral("GRAVANDO"), QStringLiteral("CANCELAR")},
        [&heldOn](const TProgress& progress, const platform::THoldOn& holdOn) {
            while (progress(1, 2)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            heldOn = holdOn();
        },
        std::chrono::milliseconds(0), platform::TOnCancel::ocWaitForIt));
    EXPECT_TRUE(modal.AllAnswered());
    EXPECT_EQ(heldOn, false);
}

// What the work throws reaches the window's thread, the bar shown or not.
TEST(RunOffTheWindowThread, AnErrorOfTheWorkIsThrownOnTheWindowsThread) {
    for (const auto showAfter : {std::chrono::milliseconds(0), std::chrono::milliseconds(5000)}) {
        TModalDriver modal;
        if (showAfter.count() == 0) {
            modal.Then([](QWidget*) {}); // the bar stays until the work ends
        }
        std::string thrown;
        try {
            platform::RunOffTheWindowThread(
                nullptr, {QStringLiteral("GRAVANDO"), QStringLiteral("CANCELAR")},
                [](const TProgress&) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    throw std::runtime_error("Stream write error");
                },
                showAfter);
        } catch (const std::runtime_error& error) {
            thrown = error.what();
        }
        EXPECT_EQ(thrown, "Stream write error") << showAfter.count();
        EXPECT_TRUE(modal.AllAnswered()) << showAfter.count();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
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
