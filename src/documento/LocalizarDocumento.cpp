// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalizarDocumento.h"

#include "CharCase.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace orvel::documento {

// The search text is forced to upper case, matching the example given in its tooltip.
TFormLocalizarDocumento::TFormLocalizarDocumento(QWidget *parent)
    : TFormLocalizar(parent)
{
    setObjectName(u"FormLocalizarDocumento"_s);
    setWindowTitle(u"Localizar Documento"_s);
    framework::setCharCase(Texto(), framework::CharCase::Upper);
    Texto()->setAccessibleName(u"Número do documento"_s);
    Texto()->setToolTip(u"Início do número, por exemplo 123/2005-DIA"_s);
}

// The session is ignored, so the window is built exactly as by the other constructor.
TFormLocalizarDocumento::TFormLocalizarDocumento(QWidget *parent, framework::Sessao &)
    : TFormLocalizarDocumento(parent)
{
}

} // namespace orvel::documento
