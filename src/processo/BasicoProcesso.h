// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Basico.h"

class QFormLayout;
class QGroupBox;
class QLabel;
class QVBoxLayout;

namespace orvel::framework {
class DataEdit;
}

namespace orvel::processo {

/// The base of the windows that act on one process (dispatch, cancellation): the hidden
/// `intProcessoId` the opener fills before showing the window, the header "Dados do Processo"
/// read from viewprocesso and the process's first party, and "&Processo", which opens the
/// process summary.
class TFormBasicoProcesso : public framework::TFormBasico
{
    Q_OBJECT

public:
    TFormBasicoProcesso(QWidget *parent, framework::Sessao &s);
    ~TFormBasicoProcesso() override;

    static QString naoInformado() { return QStringLiteral("NÃO INFORMADO"); }

    framework::DataEdit *intProcessoId() const { return m_intProcessoId; }
    QToolButton *Processo() const { return m_processo; }
    QGroupBox *gbDadosProcesso() const { return m_cabecalho; }
    /// The value label of a header caption ("Número:", "Setor Atual:" ...), by its object name:
    /// lblNumero, lblOrgao, lblDataProcesso, lblTipoDocumento, lblNumeroDocumento,
    /// lblTipoAssunto, lblSetorAtual, lblComarca, lblStatusProcesso, lblRequerente.
    QLabel *valorCabecalho(const QString &name) const;

    /// The process's viewprocesso row, as the header last read it.
    data::Query *SqlProcesso() const { return m_sqlProcesso; }
    data::Query *SqlRequerente() const { return m_sqlRequerente; }

    /// The process id the window holds, 0 when none.
    int processoId() const;

    // Handlers.
    void FormShow() override;
    void InserirClick() override;
    void ProcessoClick();

    /// Reads the header again; a failure is shown and leaves it as it was.
    virtual void AtualizaCabecalho();

protected:
    /// The body's layout: the header first, then what the window adds.
    QVBoxLayout *layoutCorpo() const { return m_corpo; }

private:
    QLabel *addValor(QFormLayout *form, const QString &caption, const QString &name);

    framework::DataEdit *m_intProcessoId;
    QToolButton *m_processo;
    QGroupBox *m_cabecalho;
    QVBoxLayout *m_corpo;
    data::Query *m_sqlProcesso;
    data::Query *m_sqlRequerente;
};

} // namespace orvel::processo
