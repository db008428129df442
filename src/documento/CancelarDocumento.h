// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BasicoDocumento.h"

class QGroupBox;

namespace orvel::documento {

/// "Cancelar Protocolo do Documento": the sector that dispatched a document takes the dispatch
/// back while the destination has not received it. The protocol is cancelled, the cancellation
/// movement recorded and a protocol from the sector to itself, received at once, puts the
/// document back there, all in one transaction; a dispatch received or cancelled meanwhile
/// elsewhere is left as it is.
class TFormCancelarDocumento : public TFormBasicoDocumento
{
    Q_OBJECT

public:
    TFormCancelarDocumento(QWidget *parent, framework::Sessao &s);
    ~TFormCancelarDocumento() override;

    QGroupBox *gbUltimasInformacoes() const { return m_ultimas; }

    data::Query *SqlDocumentoProtocolo() const { return m_sqlProtocolo; }

    // Handlers.
    void FormShow() override;
    /// "&Cancelar Documento".
    void ApagarClick() override;
    void PreencheDocumento() override;

private:
    /// Enables "&Cancelar Documento" when the latest protocol was sent by the user's sector and
    /// is still awaiting receipt.
    void AplicaPermissao();
    /// The three steps in one transaction; false when nothing was stored.
    bool cancela();

    QGroupBox *m_ultimas;
    data::Query *m_sqlProtocolo;
    data::Query *m_sqlTrava;
};

} // namespace orvel::documento
