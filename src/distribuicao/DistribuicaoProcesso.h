// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Basico.h"

#include <optional>

class QLineEdit;
class QTabWidget;

namespace orvel::framework {
class DataEdit;
class DataGrid;
class LookupCombo;
} // namespace orvel::framework

namespace orvel::distribuicao {

/// "Distribuição de Processos": the sector hands a process it holds to one of its employees.
/// The list shows every distribution made in the user's sector, newest first, and for the
/// selected one to whom it went, when the employee acknowledged it, the days in his charge, when
/// he dispatched it back, the days that took and when the process next left the sector. Day
/// counts are computed by the database server, so a workstation's clock or time zone never
/// changes them.
///
/// Distribuir looks the process up again inside the transaction that inserts the row: the row
/// names the process whose number is shown, and only while that process is still in the sector.
class TFormDistribuicaoProcesso : public framework::TFormBasico
{
    Q_OBJECT

public:
    TFormDistribuicaoProcesso(QWidget *parent, framework::Sessao &s);
    ~TFormDistribuicaoProcesso() override;

    /// Position of the report tree nodes the two report buttons preselect.
    static constexpr int NoDistribuicaoInterna = 35;
    static constexpr int NoPorFuncionarioSimples = 36;
    /// Command under which the report selector is registered.
    static constexpr auto ComandoRelatorios = "Relatrios2";

    QToolButton *Relatorio() const { return m_relatorio; }
    QToolButton *Produtividade() const { return m_produtividade; }
    QTabWidget *PageControl() const { return m_pageControl; }
    QWidget *tabDistribuicoes() const { return m_tabDistribuicoes; }
    QWidget *tabCadastro() const { return m_tabCadastro; }
    framework::DataGrid *dbgDistribuidos() const { return m_dbgDistribuidos; }
    QLineEdit *funcionario() const { return m_funcionario; }
    QLineEdit *dtRecebimento() const { return m_dtRecebimento; }
    QLineEdit *diasCarga() const { return m_diasCarga; }
    QLineEdit *dtDevolucao() const { return m_dtDevolucao; }
    QLineEdit *PrazoDias() const { return m_prazoDias; }
    QLineEdit *dtSaida() const { return m_dtSaida; }
    QLineEdit *numProtocolo() const { return m_numProtocolo; }
    framework::DataEdit *dtDistribuicao() const { return m_dtDistribuicao; }
    framework::LookupCombo *MatriculaId() const { return m_matriculaId; }

    /// The list of the sector's distributions (the window's main dataset).
    data::Query *SqlDistribuidos() const { return SqlPrincipal(); }
    data::Query *SqlFuncionario() const { return m_sqlFuncionario; }
    data::Query *SqlDetalhes() const { return m_sqlDetalhes; }
    data::Query *SqlFuncionarioDestino() const { return m_sqlFuncionarioDestino; }
    data::Query *SqlData() const { return m_sqlData; }
    data::Query *SqlProtocolo() const { return m_sqlProtocolo; }
    data::Query *SqlProcesso() const { return m_sqlProcesso; }

    bool inserindo() const { return m_inserindo; }

    // Handlers.
    void FormShow() override;
    void FormClose() override;
    void InserirClick() override;
    /// Distribuir.
    void SalvarClick() override;
    void ApagarClick() override;
    void SqlPrincipalAfterScroll() override;
    /// Leaving the process number in insert state looks the process up.
    void numProtocoloExit();
    void RelatorioClick();
    void ProdutividadeClick();

    // Operations.
    /// Shows the selected distribution in the "Cadastro" tab and the six detail boxes.
    void PreencheCampos() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Why a typed number cannot be distributed, or the process id when it can.
    struct Consulta
    {
        std::optional<qlonglong> processo;
        QString recusa;
    };
    Consulta consultaProcesso(const QString &texto);
    void abreDistribuidos();
    void abreFuncionarios();
    void preencheDetalhes();
    void limpaDetalhes();
    void estadoConsulta();
    void abreRelatorios(int posicao);
    void distribuir();
    static void mostraFalha(const std::exception &error);

    data::Query *m_sqlFuncionario;
    data::Query *m_sqlDetalhes;
    data::Query *m_sqlFuncionarioDestino;
    data::Query *m_sqlData;
    data::Query *m_sqlProtocolo;
    data::Query *m_sqlProcesso;
    QToolButton *m_relatorio;
    QToolButton *m_produtividade;
    QTabWidget *m_pageControl;
    QWidget *m_tabDistribuicoes;
    QWidget *m_tabCadastro;
    framework::DataGrid *m_dbgDistribuidos;
    QLineEdit *m_funcionario;
    QLineEdit *m_dtRecebimento;
    QLineEdit *m_diasCarga;
    QLineEdit *m_dtDevolucao;
    QLineEdit *m_prazoDias;
    QLineEdit *m_dtSaida;
    QLineEdit *m_numProtocolo;
    framework::DataEdit *m_dtDistribuicao;
    framework::LookupCombo *m_matriculaId;
    bool m_inserindo = false;
    /// The number the last lookup accepted and the process it found.
    QString m_numeroAceito;
    qlonglong m_processoAceito = 0;
};

} // namespace orvel::distribuicao
