// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BasicoProcesso.h"
#include "ParCodigoLookup.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTextEdit;

namespace orvel::framework {
class DataGrid;
class DateTimePicker;
class LookupCombo;
} // namespace orvel::framework

namespace orvel::processo {

/// "Movimentar Processo": the movement history of one process, and, for the sector that holds it,
/// a new movement (type, date, complement, deadline or judge for the types that ask for them) that
/// dispatches the process to a destination sector when its type creates a protocol. It also
/// receives a process sent to the user's sector and corrects the complement of a movement
/// recorded the same day. A dispatch (its protocol and its movement) is written in one
/// transaction, after checking again, with the process locked, that it is still in the user's
/// sector.
class TFormMovimentarProcesso : public TFormBasicoProcesso
{
    Q_OBJECT

public:
    TFormMovimentarProcesso(QWidget *parent, framework::Sessao &s);
    ~TFormMovimentarProcesso() override;

    /// Longest complement accepted.
    static constexpr int TamanhoComplemento = 2990;

    QTabWidget *PageControl1() const { return m_paginas; }
    QWidget *tsMovimentacoes() const { return m_tsMovimentacoes; }
    QWidget *tsCadastrar() const { return m_tsCadastrar; }
    framework::DataGrid *dbgMovimentacoes() const { return m_grid; }
    framework::LookupCombo *intTipoMovimentacaoId() const { return m_tipo; }
    framework::DateTimePicker *dtaMovimentacao() const { return m_data; }
    QTextEdit *strMovimentacao() const { return m_complemento; }
    QLineEdit *intsetor() const { return m_intsetor; }
    framework::LookupCombo *intSetorDestinoId() const { return m_destino; }
    QToolButton *SpeedButton1() const { return m_localizacaoRapida; }
    framework::LookupCombo *intJuizId() const { return m_juiz; }
    QGroupBox *gbPrazo() const { return m_gbPrazo; }
    framework::DateTimePicker *dtaprazo() const { return m_prazo; }
    framework::DataEdit *intMovimentacaoId() const { return m_intMovimentacaoId; }
    QToolButton *Receber() const { return m_receber; }
    QToolButton *Estatistica() const { return m_estatistica; }

    data::Query *SqlTipoMovimentacao() const { return m_sqlTipo; }
    data::Query *SqlSetorDestino() const { return m_sqlSetor; }
    data::Query *SqlUltimoProtocolo() const { return m_sqlUltimoProtocolo; }

    /// Whether the newest protocol, as last read, lets the user's sector move the process.
    bool podeMovimentar() const { return m_podeMovimentar; }

    // Handlers.
    void FormShow() override;
    void InserirClick() override;
    void SalvarClick() override;
    void ApagarClick() override;
    void PreencheCampos() override;
    void ReceberClick();
    void EstatisticaClick();
    void SpeedButton1Click();
    void tsCadastrarShow();
    void intTipoMovimentacaoIdChange();
    void intsetorExit();
    void intSetorDestinoIdChange();
    void intSetorDestinoIdExit();
    void intJuizIdExit();
    void dtaMovimentacaoChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Reads the newest protocol and enables "&Novo", "&Salvar" and "&Cancelar" only when it was
    /// received in the user's sector.
    void AplicaPermissao();
    void abreHistorico();
    void mostraMovimentacoes();
    /// The chosen type's row in the type list, -1 when none.
    int linhaTipo() const;
    bool tipoFlag(const QString &field) const;
    bool novaMovimentacao() const;
    enum class Gravacao { Gravada, Falhou, ForaDoSetor };
    /// Runs the save's statements in one transaction; nothing is stored unless Gravada.
    Gravacao grava(bool geraProtocolo);
    /// Runs the insert or the complement's update with the fields' values.
    void gravaMovimentacao(data::Query *comando);
    void perguntaSalvar();
    void limitaComplemento();

    QTabWidget *m_paginas;
    QWidget *m_tsMovimentacoes;
    QWidget *m_tsCadastrar;
    framework::DataGrid *m_grid;
    framework::LookupCombo *m_tipo;
    framework::DateTimePicker *m_data;
    QTextEdit *m_complemento;
    QLineEdit *m_intsetor;
    framework::LookupCombo *m_destino;
    framework::ParCodigoLookup m_parDestino;
    QLabel *m_rotuloDestino = nullptr;
    QToolButton *m_localizacaoRapida;
    framework::LookupCombo *m_juiz;
    QGroupBox *m_gbPrazo;
    framework::DateTimePicker *m_prazo;
    framework::DataEdit *m_intMovimentacaoId;
    framework::DataEdit *m_intsetorid;
    framework::DataEdit *m_intprotocoloid;
    QToolButton *m_receber;
    QToolButton *m_estatistica;

    data::Query *m_sqlTipo;
    data::Query *m_sqlSetor;
    data::Query *m_sqlJuiz;
    data::Query *m_sqlUltimoProtocolo;
    data::Query *m_sqlTravaProcesso;
    data::Query *m_sqlGerarProtocolo;
    data::Query *m_sqlDias;
    data::Query *m_sqlData;
    data::Query *m_sqlReceber;
    data::Query *m_sqlReceberProtocolo;

    bool m_podeMovimentar = false;
    bool m_preenchendo = false;
    bool m_perguntando = false;
};

} // namespace orvel::processo
