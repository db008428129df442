// SPDX-License-Identifier: GPL-3.0-or-later
#include "ValidaVariaveis.h"

#include "EditorRtf.h"
#include "Text.h"

#include "rtf/PlainText.h"

#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace orvel::documento {

bool ValidaVariaveis(EditorRtf &texto)
{
    QTextDocument *doc = texto.document();
    texto.setCaretPosition(0);
    // The plain text is read once and kept in step with each rewrite, so that a long text with
    // many markers is not read again for every one of them.
    QString plano = texto.plainText();
    int i = 0;
    int depoisDoUltimo = 0;
    for (;;) {
        const int abre = int(plano.indexOf(u"<<"_s, i));
        if (abre < 0) {
            texto.setCaretPosition(depoisDoUltimo);
            return true;
        }
        i = abre;
        const int fecha = int(plano.indexOf(u">>"_s, i));
        if (fecha < 0) {
            texto.selectRange(i, int(plano.size()) - i);
            return false;
        }
        const int tamanho = fecha - i + 2;
        const QString marcador = plano.mid(i, tamanho);
        const QString normal = data::normalizeMarker(marcador);
        const QString nome = normal.mid(2, normal.size() - 4);
        // Paragraph ends read as "\n"; a line break inside a paragraph too. A picture inside the
        // brackets would be lost by the rewrite.
        if (nome.isEmpty() || nome.contains(u'\n') || nome.contains(u'\r')
            || nome.contains(QChar::ObjectReplacementCharacter) || nome.contains(QChar::ParagraphSeparator)
            || nome.contains(QChar::LineSeparator) || nome.contains(u"<<"_s) || nome.contains(u">>"_s)) {
            texto.selectRange(i, tamanho);
            return false;
        }
        if (normal != marcador) {
            rtf::PlainText::replace(doc, i, tamanho, normal);
            plano.replace(i, tamanho, normal);
        }
        depoisDoUltimo = i + int(normal.size());
        i = i + 1;
    }
}

} // namespace orvel::documento
