// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BasicoProcesso.h"

class QGroupBox;

namespace orvel::processo {

/// "Cancelar Protocolo": the sector that dispatched a process takes the dispatch back while the
/// destination has not received it. The protocol is cancelled, the cancellation movement recorded
/// and a protocol from the sector to itself, received at once, puts the process back there, all
/// in one transaction; a dispatch received or cancelled meanwhile elsewhere is left as it is.
class TFormCancelarProtocolo : public TFormBasicoProcesso
{
    Q_OBJECT

public:
    TFormCancelarProtocolo(QWidget *parent, framework::Sessao &s);
    ~TFormCancelarProtocolo() override;

    QGroupBox *gbUltimasInformacoes() const { return m_ultimas; }
    /// A value of "Últimas Informações" by its object name: lblTipoMovimentacao,
    /// lblSetorOrigem, lblFuncionarioOrigem, lblSetorDestino, lblFuncionarioRecebedor,
    /// lblDataEnvio, lblDataRecebimento, lblDataMovimentacao.
    QLabel *valorUltimas(const QString &name) const;

    data::Query *SqlUltimoProtocolo() const { return m_sqlUltimoProtocolo; }

    // Handlers.
    void FormShow() override;
    /// "&Cancelar Protocolo".
    void ApagarClick() override;
    void AtualizaCabecalho() override;

private:
    /// Enables "&Cancelar Protocolo" when the newest protocol was sent by the user's sector and
    /// is still awaiting receipt.
    void AplicaPermissao();
    /// The three steps in one transaction; false when nothing was stored.
    bool cancela();

    QGroupBox *m_ultimas;
    data::Query *m_sqlUltimoProtocolo;
    data::Query *m_sqlTravaProcesso;
    data::Query *m_sqlCancelar;
    data::Query *m_sqlMovimentacao;
    data::Query *m_sqlReemitir;
};

} // namespace orvel::processo
