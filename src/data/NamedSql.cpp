// SPDX-License-Identifier: GPL-3.0-or-later
#include "NamedSql.h"

namespace orvel::data {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Length of a dollar-quote tag starting at i ("$$" or "$tag$"), or 0 when there is none.
int dollarTagLength(const QString &s, int i)
{
    int j = i + 1;
    // After the opening "$" comes an optional name that starts with a letter or underscore, then a
    // closing "$" is required. So "$$" gives 2, "$body$" gives 6 and "$1" gives 0.
    if (j < s.size() && (isNameStart(s[j]))) {
        while (j < s.size() && isNameChar(s[j]))
            ++j;
    }
    if (j < s.size() && s[j] == u'$')
        return j - i + 1;
    return 0;
}

} // namespace

NamedSql::NamedSql(const QString &sql)
    : m_original(sql)
{
    // A single pass copies the text into out, turning each ":name" outside comments, literals and
    // dollar bodies into "$n" and copying everything else unchanged.
    const QString &s = sql;
    const int n = s.size();
    QString out;
    out.reserve(n + 16);
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        // Line comment.
        if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            // The comment runs up to the newline, which the main loop then copies.
            const int end = s.indexOf(u'\n', i);
            const int stop = end < 0 ? n : end;
            out += QStringView(s).mid(i, stop - i);
            i = stop;
            continue;
        }
        // Block comment (PostgreSQL nests them).
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            int depth = 0;
            int j = i;
            while (j < n) {
                if (s[j] == u'/' && j + 1 < n && s[j + 1] == u'*') {
                    ++depth;
                    j += 2;
                } else if (s[j] == u'*' && j + 1 < n && s[j + 1] == u'/') {
                    --depth;
                    j += 2;
                    if (depth == 0)
                        break;
                } else {
                    ++j;
                }
            }
            out += QStringView(s).mid(i, j - i);
            i = j;
            continue;
        }
        // Comments are handled before this test, so a text of only blanks and comments leaves
        // m_empty true.
        if (!c.isSpace())
            m_empty = false;
        // Quoted literal or identifier; E'' strings take backslash escapes.
        if (c == u'\'' || c == u'"') {
            // A single quote right after an E or e that does not end a longer name opens an escape
            // string, where a backslash skips the next character, so "E'\''" stays one literal.
            const bool backslashes = c == u'\'' && i > 0 && (s[i - 1] == u'E' || s[i - 1] == u'e')
                                     && (i < 2 || !isNameChar(s[i - 2]));
            int j = i + 1;
            while (j < n) {
                if (backslashes && s[j] == u'\\') {
                    j += 2;
                    continue;
                }
                if (s[j] == c) {
                    // Doubled quotes inside the literal, as in "it''s", belong to it.
                    if (j + 1 < n && s[j + 1] == c) { // doubled quote
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            // An unclosed literal, or a final backslash, can leave j past the end; clamping keeps
            // mid in range.
            j = qMin(j, n);
            out += QStringView(s).mid(i, j - i);
            i = j;
            continue;
        }
        // Dollar-quoted body ($$ ... $$ or $tag$ ... $tag$); "$1" is not a tag.
        if (c == u'$' && (i == 0 || !isNameChar(s[i - 1]))) {
            const int len = dollarTagLength(s, i);
            if (len > 0) {
                const QString tag = s.mid(i, len);
                const int end = s.indexOf(tag, i + len);
                // An unclosed dollar body takes the rest of the text.
                const int stop = end < 0 ? n : end + len;
                out += QStringView(s).mid(i, stop - i);
                i = stop;
                continue;
            }
        }
        if (c == u':') {
            // Both colons are copied together so the second is not read as a parameter, and
            // "x::int" stays as written.
            if (i + 1 < n && s[i + 1] == u':') { // a cast
                out += QStringLiteral("::");
                i += 2;
                continue;
            }
            if (i + 1 < n && isNameStart(s[i + 1])) {
                int j = i + 1;
                while (j < n && isNameChar(s[j]))
                    ++j;
                const QString name = s.mid(i + 1, j - i - 1);
                // A repeated name, in any case, reuses its first index, so ":id = :ID" gives "$1 =
                // $1".
                int index = indexOf(name);
                if (index < 0) {
                    m_names.append(name);
                    index = int(m_names.size()) - 1;
                }
                // Placeholders count from 1, so the third distinct name becomes "$3".
                out += u'$' + QString::number(index + 1);
                i = j;
                continue;
            }
        }
        // A lone ":" that is not followed by a name start is copied as it is.
        out += c;
        ++i;
    }
    m_positional = out;
}

int NamedSql::indexOf(const QString &name) const
{
    for (int k = 0; k < m_names.size(); ++k) {
        // A linear search that compares names ignoring case.
        if (m_names[k].compare(name, Qt::CaseInsensitive) == 0)
            return k;
    }
    return -1;
}

} // namespace orvel::data
