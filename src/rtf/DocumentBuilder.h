// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RtfContent.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QTextCharFormat>

class QTextCursor;
class QTextDocument;
class QTextBlockFormat;
class QTextList;

namespace orvel::rtf::detail {

/// Turns parsed RTF content into the body, header and footer QTextDocuments.
class DocumentBuilder
{
public:
    /// Bookmarks kept per document and names carried by one character; more are dropped.
    static constexpr int kMaxBookmarks = 4096;
    static constexpr int kMaxBookmarksPerCharacter = 32;

    /// showHiddenText: hidden text (\v) becomes ordinary text marked TextProperty::Hidden;
    /// otherwise each stretch of it is one object character that takes no room.
    explicit DocumentBuilder(const RtfContent &content, bool showHiddenText = false);

    /// Fills an empty body document and attaches the page setup, header and footer.
    void build(QTextDocument *body);

    /// Resource name prefix of pictures read from RTF.
    static QString imageName(const QByteArray &data, ImageKind kind);
    /// Resource holding the original bytes of a picture Qt cannot draw (metafiles, bitmaps).
    static QString originalName(const QString &imageName);

private:
    void buildFlow(const Flow &flow, QTextDocument *doc);
    void buildNotes(QTextDocument *body);
    void applyBookmarks(QTextDocument *doc);
    void insertParagraph(QTextCursor &cursor, const Paragraph &p, bool fresh);
    void insertTable(QTextCursor &cursor, const Table &table);
    QTextBlockFormat blockFormat(const ParaProps &p) const;
    const QTextCharFormat &charFormat(int index);
    QTextCharFormat imageFormat(int imageIndex, int format);
    QColor color(int index) const;
    QString fontName(int font) const;

    struct BookmarkMark
    {
        QString name;
        int position;
        bool start;
    };

    const RtfContent &m_content;
    bool m_showHidden = false;
    int m_note = -1; ///< the footnote whose paragraphs are being built
    QList<BookmarkMark> m_bookmarks;
    QTextDocument *m_doc = nullptr;
    QList<QTextCharFormat> m_formats;
    QList<bool> m_formatReady;
    QHash<int, QString> m_imageNames;
    QHash<quint64, QTextList *> m_lists;
};

} // namespace orvel::rtf::detail
