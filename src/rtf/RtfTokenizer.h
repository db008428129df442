// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace orvel::rtf {

/// Splits RTF bytes into groups, control words, control symbols, hex escapes and text runs.
///
/// Never fails: malformed escapes are dropped, over-long words and numbers are cut to fixed
/// limits, and the input's end simply ends the token stream.
class RtfTokenizer
{
public:
    enum class Type { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Text };

    struct Token
    {
        Type type = Type::End;
        QByteArrayView word; ///< control word letters, or the symbol character, or the text run
        int param = 0;
        bool hasParam = false;
        unsigned char byte = 0; ///< value of a \'hh escape
    };

    /// Longest control word kept; longer ones are read to their end but cut.
    static constexpr int kMaxWordLength = 32;
    /// Parameters are clamped to this magnitude.
    static constexpr int kMaxParam = 1'000'000'000;

    explicit RtfTokenizer(QByteArrayView input);

    Token next();
    /// Takes up to count raw bytes (the data of \binN).
    QByteArrayView takeBytes(qint64 count);
    qsizetype position() const { return m_pos; }
    qsizetype size() const { return m_input.size(); }

private:
    Token nextRaw(bool &dropped);

    QByteArrayView m_input;
    qsizetype m_pos = 0;
};

} // namespace orvel::rtf
