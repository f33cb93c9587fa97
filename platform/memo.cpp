#include "memo.h"

#include "list_layout.h"
#include "text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <bit>
#include <cstddef>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace morvela::platform {
namespace {

// Reading the list out: nearly every character of a list is ASCII or a Latin-1 letter, which
// Windows-1252 holds at the same code (all of U+0000..U+00FF but the C1 controls U+0080..U+009F).
// Such characters are narrowed sixteen at a time; the others (line breaks, the letters of
// U+0100 and above that Windows-1252 holds) go one by one through the code page.
constexpr std::size_t kBlockUnits = 16;
constexpr std::size_t kChunkBytes = 4096;
// One step of the read-out writes a block of sixteen bytes, with at most one line break of two
// among them.
constexpr std::size_t kStepBytes = kBlockUnits + 1;

constexpr bool IsOwnByte(char16_t unit) {
    return (unit >> 8) == 0 && (unit & 0xE0) != 0x80;
}

// The document's own line breaks: it holds neither CR nor LF, so IsLineBreak is not asked.
constexpr bool IsBreak(char16_t unit) {
    return unit == QChar::ParagraphSeparator || unit == QChar::LineSeparator;
}

// Narrows a block of 16 units into `bytes` and returns how many bytes stand: 16, or 17 when
// the block's one unit that is not its own byte is a line break, which becomes CR LF in place.
// Otherwise it returns 0 and `others` holds a mask of the units that are not their own byte
// (bit k for unit k): the bytes before the first of them stand, the rest go one by one.
// A list's lines are longer than a block, so a block holds at most one of its breaks; taking
// it inside the block spares the read-out a step out of the vector path on every line.
// GCC leaves the plain loop scalar once it is inlined into the read-out, which then runs at
// a third of the speed, so on x86-64 (always SSE2) the vector instructions are spelled out.
std::size_t NarrowBlock(const char16_t* units, char* bytes, unsigned& others) {
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 8));
    const __m128i zero = _mm_setzero_si128();
    const __m128i c1 = _mm_set1_epi16(0x0080);
    const auto own = [&](__m128i v) {
        const __m128i below256 = _mm_cmpeq_epi16(_mm_srli_epi16(v, 8), zero);
        const __m128i isC1 = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(0x00E0)), c1);
        return _mm_andnot_si128(isC1, below256);
    };
    const __m128i lowByte = _mm_set1_epi16(0x00FF);
    const __m128i narrowed =
        _mm_packus_epi16(_mm_and_si128(low, lowByte), _mm_and_si128(high, lowByte));
    const auto ownMask =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(own(low), own(high))));
    others = ~ownMask & 0xFFFFU;
    const auto at = static_cast<unsigned>(std::countr_zero(others));
    if (others == 0 || (others & (others - 1)) != 0 || !IsBreak(units[at])) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), narrowed);
        return others == 0 ? kBlockUnits : 0;
    }
    // The break at lane `at`: bytes 0..at-1 stay, then CR, LF, and lanes at+1..15 one further
    // on. The first store puts CR at `at`; the second, one byte further on, carries the
    // first store's bytes below `at`, LF at `at` and the block's own bytes above it.
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i breakLane = _mm_set1_epi8(static_cast<char>(at));
    const __m128i isBreak = _mm_cmpeq_epi8(lanes, breakLane);
    const __m128i withCr = _mm_or_si128(_mm_andnot_si128(isBreak, narrowed),
                                        _mm_and_si128(isBreak, _mm_set1_epi8('\r')));
    const __m128i shifted =
        _mm_or_si128(_mm_and_si128(_mm_cmpgt_epi8(breakLane, lanes), _mm_srli_si128(withCr, 1)),
                     _mm_or_si128(_mm_and_si128(isBreak, _mm_set1_epi8('\n')),
                                  _mm_and_si128(_mm_cmpgt_epi8(lanes, breakLane), narrowed)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), withCr);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + 1), shifted);
    return kBlockUnits + 1;
#else
    others = 0;
    for (std::size_t k = 0; k < kBlockUnits; ++k) {
        bytes[k] = static_cast<char>(units[k]);
        others |= IsOwnByte(units[k]) ? 0U : 1U << k;
    }
    return others == 0 ? kBlockUnits : 0;
#endif
}

} // namespace

QString ListInput(const QString& text, bool* dropped) {
    QString result;
    result.reserve(text.size());
    bool anyDropped = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (IsLineBreak(ch)) {
            if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
                ++i;
            }
            result.append(QLatin1Char('\n'));
        } else if (IsCp1252Char(ch)) {
            result.append(ch);
        } else {
            anyDropped = true;
        }
    }
    if (dropped != nullptr) {
        *dropped = anyDropped;
    }
    return result;
}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    auto* list = new QTextDocument(this);
    list->setDocumentLayout(new TListLayout(list));
    setDocument(list);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        QTextCursor cursor = textCursor();
        cursor.insertBlock();
        setTextCursor(cursor);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// The clipboard's line breaks become paragraph breaks here. ListInput also drops what the layout
// would refuse, before it is inserted: the paste then keeps the undo history, which taking
// characters out afterwards has to give up.
void TMemo::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || !source->hasText()) {
        return;
    }
    bool dropped = false;
    const QString text = ListInput(source->text(), &dropped);
    if (dropped) {
        QApplication::beep();
    }
    insertPlainText(text);
    ensureCursorVisible();
}

std::string TMemoListStore::Text() const {
    const QString raw = memo_.document()->toRawText();
    const auto* units = reinterpret_cast<const char16_t*>(raw.utf16());
    const auto count = static_cast<std::size_t>(raw.size());
    std::string bytes;
    // One byte a character, two for each paragraph break between the blocks; a line break
    // inside a block may take the string past this, which only costs one more allocation.
    bytes.reserve(count + static_cast<std::size_t>(memo_.blockCount()));
    // Bytes are made in a small buffer that stays in the cache and go into the string a chunk
    // at a time: a string sized up front would first be filled with zeros, a whole extra pass
    // over the list.
    char chunk[kChunkBytes];
    std::size_t used = 0;
    std::size_t i = 0;
    const auto other = [&](char16_t unit) {
        if (IsBreak(unit)) {
            chunk[used++] = '\r';
            chunk[used++] = '\n';
        } else {
            chunk[used++] = ToCp1252Char(QChar(unit));
        }
    };
    while (count - i >= kBlockUnits) {
        if (used + kStepBytes > sizeof chunk) {
            bytes.append(chunk, used);
            used = 0;
        }
        unsigned others = 0;
        const std::size_t written = NarrowBlock(units + i, chunk + used, others);
        if (written != 0) {
            i += kBlockUnits;
            used += written;
            continue;
        }
        // The bytes before the first other character stand; the blocks go on after it.
        const auto own = static_cast<std::size_t>(std::countr_zero(others));
        i += own;
        used += own;
        other(units[i++]);
    }
    for (; i < count; ++i) {
        if (used + 2 > sizeof chunk) {
            bytes.append(chunk, used);
            used = 0;
        }
        if (IsOwnByte(units[i])) {
            chunk[used++] = static_cast<char>(units[i]);
        } else {
            other(units[i]);
        }
    }
    bytes.append(chunk, used);
    return bytes;
}

std::string TMemoListStore::Tail(std::size_t count) const {
    const QTextDocument* document = memo_.document();
    // The last position holds the document's closing paragraph mark, not text.
    int position = document->characterCount() - 1;
    std::string tail;
    while (tail.size() < count && position > 0) {
        const QChar ch = document->characterAt(--position);
        if (IsBreak(ch.unicode())) {
            tail.insert(0, kLineBreak);
        } else {
            tail.insert(tail.begin(), ToCp1252Char(ch));
        }
    }
    return tail.size() > count ? tail.substr(tail.size() - count) : tail;
}

void TMemoListStore::InsertAtEnd(std::string_view bytes) {
    QString text = FromCp1252(bytes);
    // The document breaks a line with one paragraph mark.
    text.replace(FromCp1252(kLineBreak), QStringLiteral("\n"));
    QTextDocument* document = memo_.document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    // Switching undo off drops the history: generated lines never pile up in it.
    document->setUndoRedoEnabled(false);
    cursor.insertText(text);
    document->setUndoRedoEnabled(true);
    memo_.setTextCursor(cursor); // also scrolls the caret into view
}

void TMemoListStore::Clear() {
    memo_.clear();
}

} // namespace morvela::platform
