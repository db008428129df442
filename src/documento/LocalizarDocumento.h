// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Localizar.h"

namespace orvel::framework {
struct Sessao;
}

namespace orvel::documento {

/// "Localizar Documento": the beginning of a document number, typed in upper case, that the
/// registration window looks for among the documents of the sector, shared ones included.
/// "&Localizar" or Enter confirms (an empty text is searched as one blank); Esc or "&Fechar"
/// closes it unconfirmed.
class TFormLocalizarDocumento : public framework::TFormLocalizar
{
    Q_OBJECT

public:
    explicit TFormLocalizarDocumento(QWidget *parent = nullptr);
    TFormLocalizarDocumento(QWidget *parent, framework::Sessao &s);

    /// True when the clerk asked for a search.
    bool confirmado() const { return searchRequested(); }
    QString texto() const { return text(); }
};

} // namespace orvel::documento
