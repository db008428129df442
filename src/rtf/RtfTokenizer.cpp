// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfTokenizer.h"

namespace orvel::rtf {

namespace {

// ASCII letters only, so a byte of 0x80 or above ends a control word.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Returns -1 for anything that is not a hex digit, which is how a broken \' escape is recognised.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

RtfTokenizer::RtfTokenizer(QByteArrayView input)
    : m_input(input)
{
}

// Clamps count to [0, bytes left]: a negative count yields an empty view, and asking for 50 with
// 10 left takes the 10 and leaves the position at the end. The result is a slice of the input, not
// a copy.
QByteArrayView RtfTokenizer::takeBytes(qint64 count)
{
    const qsizetype available = m_input.size() - m_pos;
    const qsizetype n = count < 0 ? 0 : (count > available ? available : static_cast<qsizetype>(count));
    QByteArrayView bytes = m_input.sliced(m_pos, n);
    m_pos += n;
    return bytes;
}

RtfTokenizer::Token RtfTokenizer::next()
{
    // A broken \' escape yields no token; loop rather than recurse so that long runs of them
    // cannot exhaust the stack.
    for (;;) {
        bool dropped = false;
        Token token = nextRaw(dropped);
        if (!dropped)
            return token;
    }
}

// Returns the default End token at the end of input and after a lone trailing backslash; dropped
// is set only for a broken \' escape.
RtfTokenizer::Token RtfTokenizer::nextRaw(bool &dropped)
{
    Token token;
    const char *data = m_input.data();
    const qsizetype size = m_input.size();
    // Line ends are not text in RTF; they only separate tokens.
    while (m_pos < size && (data[m_pos] == '\r' || data[m_pos] == '\n'))
        ++m_pos;
    if (m_pos >= size)
        return token;

    const char c = data[m_pos];
    if (c == '{') {
        ++m_pos;
        token.type = Type::GroupStart;
        return token;
    }
    if (c == '}') {
        ++m_pos;
        token.type = Type::GroupEnd;
        return token;
    }
    // A text run stops before braces, a backslash or a line end; the line end is skipped on the
    // next call, so text on both sides of it comes as two runs.
    if (c != '\\') {
        const qsizetype start = m_pos;
        while (m_pos < size) {
            const char d = data[m_pos];
            if (d == '{' || d == '}' || d == '\\' || d == '\r' || d == '\n')
                break;
            ++m_pos;
        }
        token.type = Type::Text;
        token.word = m_input.sliced(start, m_pos - start);
        return token;
    }

    ++m_pos; // backslash
    if (m_pos >= size)
        return token;
    const char s = data[m_pos];
    if (isLetter(s)) {
        const qsizetype start = m_pos;
        while (m_pos < size && isLetter(data[m_pos]))
            ++m_pos;
        const qsizetype length = m_pos - start;
        token.type = Type::ControlWord;
        // Only the first kMaxWordLength letters are kept, but the position moves past all of them,
        // so the rest of an over-long word is not read as text.
        token.word = m_input.sliced(start, length < kMaxWordLength ? length : kMaxWordLength);
        bool negative = false;
        // A minus counts as a sign only when a digit follows; otherwise the word has no parameter
        // and the minus is left to be read as text.
        if (m_pos + 1 < size && data[m_pos] == '-' && isDigit(data[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        if (m_pos < size && isDigit(data[m_pos])) {
            qint64 value = 0;
            // Digits are added only while the value is at most kMaxParam, so it never passes about
            // ten times that in a qint64; later digits are consumed but ignored. For
            // "\fs99999999999" the value reaches 9999999999 after ten digits, the eleventh is
            // skipped and the result is clamped to 1000000000.
            while (m_pos < size && isDigit(data[m_pos])) {
                if (value <= kMaxParam)
                    value = value * 10 + (data[m_pos] - '0');
                ++m_pos;
            }
            if (value > kMaxParam)
                value = kMaxParam;
            token.hasParam = true;
            token.param = static_cast<int>(negative ? -value : value);
        }
        // One space after a control word belongs to it and is consumed.
        if (m_pos < size && data[m_pos] == ' ')
            ++m_pos;
        return token;
    }
    if (s == '\'') {
        ++m_pos;
        // Each nibble is checked for being inside the input; if either is missing or not hex, the
        // position is left just after the apostrophe, so for "\'zq" the "zq" is read as a text
        // run.
        const int hi = m_pos < size ? hexValue(data[m_pos]) : -1;
        const int lo = m_pos + 1 < size ? hexValue(data[m_pos + 1]) : -1;
        if (hi < 0 || lo < 0) {
            // A broken escape is dropped; whatever follows is read normally.
            dropped = true;
            return token;
        }
        m_pos += 2;
        token.type = Type::HexByte;
        token.byte = static_cast<unsigned char>(hi * 16 + lo);
        return token;
    }
    // Any other character after a backslash is a one-character control symbol, e.g. "\~" gives
    // word "~".
    token.type = Type::ControlSymbol;
    token.word = m_input.sliced(m_pos, 1);
    ++m_pos;
    // A backslash before a line end is a paragraph mark.
    if (s == '\r' || s == '\n') {
        token.word = QByteArrayView("par");
        token.type = Type::ControlWord;
        // CRLF after the backslash is consumed as one line end, giving a single par.
        if (s == '\r' && m_pos < size && data[m_pos] == '\n')
            ++m_pos;
    }
    return token;
}

} // namespace orvel::rtf
