// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RtfContent.h"
#include "RtfTokenizer.h"

#include <QByteArrayView>
#include <QList>

namespace orvel::rtf::detail {

/// Reads RTF tokens into RtfContent. Whatever it does not understand it skips.
///
/// Limits keep hostile input cheap: group nesting beyond kMaxDepth is read but ignored, pictures
/// larger than kMaxPictureBytes are dropped, rows wider than kMaxCells are cut.
class RtfParser
{
public:
    static constexpr int kMaxDepth = 256;
    static constexpr qsizetype kMaxPictureBytes = 64 * 1024 * 1024;
    static constexpr int kMaxCells = 64;
    /// Field instructions are cut at this length, well above kMaxLinkLength, so that an address
    /// written back always fits in the instruction read again.
    static constexpr qsizetype kMaxInstructionLength = 65536;

    struct Outcome
    {
        bool isRtf = true;
        bool balanced = true; ///< every group was closed and nothing followed the document
        int skippedGroups = 0;
    };

    Outcome parse(QByteArrayView input, RtfContent &content);

private:
    enum class Dest : quint8 {
        Body,
        Skip,
        FontTable,
        ColorTable,
        Pict,
        FieldInstruction,
        ListTable,
        ListOverrideTable,
        OldList,
        OldListText, ///< \pntxta, \pntxtb
        LevelText,
        Bookmark,
    };

    enum class BorderTarget : quint8 {
        None,
        CellTop,
        CellLeft,
        CellBottom,
        CellRight,
        RowTop,
        RowLeft,
        RowBottom,
        RowRight,
        RowHorizontal,
        RowVertical,
    };

    struct State
    {
        Dest dest = Dest::Body;
        Dest resume = Dest::Body; ///< where \result, \shprslt or \ud return to from a skipped group
        quint8 flow = 0;          ///< 0 body, 1 header, 2 footer, 3 footnote
        CharProps chr;
        ParaProps para;
        int codePage = 1252;
        int uc = 1;
    };

    struct ListDef
    {
        int id = 0;
        QList<ListLevel> levels;
    };

    void handleWord(QByteArrayView word, bool hasParam, int param);
    bool handleDestination(QByteArrayView word, bool optional);
    void handleBodyWord(QByteArrayView word, bool hasParam, int param);
    void handleSymbol(char symbol);
    void handleText(QByteArrayView text);
    void handleByte(unsigned char byte);
    void groupStart();
    void groupEnd();

    void appendText(const QString &text);
    void appendRun(const QString &text, const CharProps &props);
    void noteMark();
    bool startNote();
    void finishNote();
    void addBookmark(bool start);
    void finishLevelText();
    QString *captureTarget();
    void appendChar(char16_t ch);
    void appendInstruction(QChar ch);
    void appendUnicode(int value);
    void endParagraph(bool asCell);
    void endRow();
    RowDef rowDefinition(const Flow &f) const;
    void closeTable(Flow &flow);
    void finishFlow(Flow &flow);
    void finishPicture();
    void commitFont();
    Border *borderTarget();
    int formatIndex(const CharProps &props);
    int currentCodePage() const;
    void resetCharProps(CharProps &props) const;
    Flow &flow();
    static QString linkTarget(const QString &instruction);
    State &state() { return m_stack.last(); }

    RtfContent *m_content = nullptr;
    RtfTokenizer *m_tokenizer = nullptr;
    QList<State> m_stack;
    int m_ignoredDepth = 0;
    int m_ucSkip = 0;
    int m_pendingLeadByte = -1;
    char16_t m_pendingHighSurrogate = 0;
    bool m_optionalDestination = false;
    bool m_sectionSeen = false;
    bool m_headerSeen = false;
    bool m_footerSeen = false;
    int m_documentCodePage = 1252;
    QString m_scratch;
    Outcome m_outcome;

    QHash<CharProps, int> m_formatIndex;
    CharProps m_lastProps;
    int m_lastFormat = -1;

    // Font table
    int m_fontNumber = -1;
    int m_fontCodePage = 0;
    QString m_fontName;
    bool m_fontPending = false;
    // Colour table
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;
    // Lists
    QList<ListDef> m_lists;
    struct Override
    {
        int listId = 0;
        QList<int> restart; ///< per level: the number it starts again from, or -1
    };
    QHash<int, Override> m_overrides; ///< by \ls
    Override m_override;
    bool m_overrideStartAt = false;
    ParaProps m_oldList; ///< the \pn group being read
    bool m_oldListSuffix = false;
    QString m_capture; ///< text of \pntxta, \pntxtb, \leveltext or a bookmark's name
    // Footnotes
    Flow m_noteFlow;
    int m_currentNote = -1;
    bool m_noteMarked = false; ///< the note being read has its mark
    int m_pendingNote = -1;    ///< a reference mark in the text waits for its \footnote
    // Tables
    BorderTarget m_borderTarget = BorderTarget::None;
    quint8 m_pendingTabKind = 0;
    // Picture
    Image m_picture;
    int m_hexNibble = -1;
    bool m_pictureTooLarge = false;
    // Fields
    QString m_fieldInstruction;
};

} // namespace orvel::rtf::detail
