// SPDX-License-Identifier: GPL-3.0-or-later
#include "ValidaVariaveis.h"

#include "EditorRtf.h"
#include "Text.h"

using namespace Qt::StringLiterals;

namespace orvel::documento {

bool ValidaVariaveis(EditorRtf &texto)
{
    texto.setCaretPosition(0);
    int i = 0;
    for (;;) {
        const QString plano = texto.plainText();
        const int abre = int(plano.indexOf(u"<<"_s, i));
        if (abre < 0)
            return true;
        i = abre;
        const int fecha = int(plano.indexOf(u">>"_s, i));
        if (fecha < 0) {
            texto.selectRange(i, int(plano.size()) - i);
            return false;
        }
        texto.selectRange(i, fecha - i + 2);
        const QString marcador = texto.selectedText();
        const QString normal = data::normalizeMarker(marcador);
        const QString nome = normal.mid(2, normal.size() - 4);
        // Paragraph ends read as "\n"; a line break inside a paragraph too.
        if (nome.isEmpty() || nome.contains(u'\n') || nome.contains(u'\r')
            || nome.contains(QChar::ParagraphSeparator) || nome.contains(QChar::LineSeparator)
            || nome.contains(u"<<"_s) || nome.contains(u">>"_s))
            return false;
        if (normal != marcador)
            texto.replaceSelection(normal);
        else
            texto.setCaretPosition(i + int(normal.size()));
        i = i + 1;
    }
}

} // namespace orvel::documento
