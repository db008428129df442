// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Basico.h"

class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace orvel::framework {
class DataEdit;
class DataGrid;
class DateTimePicker;
class LookupCombo;
} // namespace orvel::framework

namespace orvel::processo {

/// "Cadastrar Processo": the protocol division opens a new process. "&Novo" takes the next
/// process number and registers the process at once with placeholder values, its opening
/// protocol (from sector 123, received by the clerk's sector) and its opening movement; the clerk
/// then completes the data, saves again (an update of the same row) and attaches the parties.
/// "&Localizar" reopens an existing process through the registration chooser, "&Movimentar" hands
/// the process on to the dispatch window.
///
/// A registration is one transaction: the counter, the process, its opening protocol and its
/// opening movement are written together or not at all, the counter row locked until the end, so
/// two clerks never share a number and a registration that fails gives its number back.
class TFormCadastrarProcesso : public framework::TFormBasico
{
    Q_OBJECT

public:
    TFormCadastrarProcesso(QWidget *parent, framework::Sessao &s);
    ~TFormCadastrarProcesso() override;

    /// The statements the registration runs, shared with the benchmark of simultaneous clerks.
    static const QString SqlExisteTexto;
    static const QString SqlInserirTexto;
    static const QString SqlSalvarTexto;
    static const QString SqlProtocoloTexto;
    static const QString SqlMovimentacaoTexto;
    static const QString SqlInserirFuncionarioTexto;
    static const QString SqlInserirRequerenteTexto;
    static const QString SqlCadastrarRequerenteTexto;

    // Controls.
    framework::DataEdit *intnumeroprotocolo() const { return m_intnumeroprotocolo; }
    framework::DateTimePicker *dtaEntrada() const { return m_dtaEntrada; }
    framework::LookupCombo *inttipodocumentoid() const { return m_inttipodocumentoid; }
    framework::DataEdit *strnumerodocumento() const { return m_strnumerodocumento; }
    framework::LookupCombo *inttipoassuntoid() const { return m_inttipoassuntoid; }
    framework::LookupCombo *intmunicipiocomarcaid() const { return m_intmunicipiocomarcaid; }
    QPlainTextEdit *strobjeto() const { return m_strobjeto; }
    QPlainTextEdit *strobservacao() const { return m_strobservacao; }
    framework::LookupCombo *intorgaoid() const { return m_intorgaoid; }
    framework::DataEdit *intsetorid() const { return m_intsetorid; }
    QWidget *PanelRequerente() const { return m_panelRequerente; }
    QLineEdit *strRequerente() const { return m_strRequerente; }
    framework::LookupCombo *intfuncionarioid() const { return m_intfuncionarioid; }
    framework::LookupCombo *inttipoparticipacaoid() const { return m_inttipoparticipacaoid; }
    framework::DataGrid *dbgMovimentacoes() const { return m_dbgMovimentacoes; }
    QToolButton *SpeedButton1() const { return m_speedButton1; }
    QToolButton *SpeedButton2() const { return m_speedButton2; }
    QToolButton *SpeedButton3() const { return m_speedButton3; }
    QToolButton *SpeedButton4() const { return m_speedButton4; }
    QToolButton *Movimentar() const { return m_movimentar; }

    // Statements.
    data::Query *SqlExiste() const { return m_sqlExiste; }
    data::Query *SqlProtocolo() const { return m_sqlProtocolo; }
    data::Query *SqlMovimentacao() const { return m_sqlMovimentacao; }
    data::Query *SqlTipoParticipacao() const { return m_sqlTipoParticipacao; }
    data::Query *SqlRequerente() const { return m_sqlRequerente; }
    data::Query *SqlRequerentes() const { return m_sqlRequerentes; }

    /// The id of the process on screen, negative when there is none.
    qlonglong processoId() const { return m_processoId; }

    // Handlers.
    bool FormKeyDown(QKeyEvent *event) override;
    void InserirClick() override;
    void SalvarClick() override;
    /// "&Cancelar": discards the edits (a process is never deleted here).
    void ApagarClick() override;
    void LocalizarClick() override;
    void MovimentarClick();
    /// Enter in `strRequerente`: searches the parties.
    void strRequerenteEnter();
    /// "Adiciona Requerente ao Processo".
    void SpeedButton1Click();
    /// "Remove o Requerente do Processo".
    void SpeedButton2Click();
    /// "Cadastrar parte".
    void SpeedButton3Click();
    /// "Limpar".
    void SpeedButton4Click();

protected:
    /// How "&Localizar" ended.
    enum class Escolha { Fechado, Nenhum, Escolhido };
    /// Opens the registration chooser and acts on what the clerk chose.
    Escolha localizarProcesso();

    /// Whether "&Novo" takes the number from the counter (else the clerk types it).
    virtual bool numeroAutomatico() const { return true; }
    /// The checks of "&Salvar", in order; false after showing the first failure.
    virtual bool verificaCampos();
    /// Clears the fields and puts the placeholders of a new process in them.
    void preparaNovo();
    void setCamposHabilitados(bool enabled);
    /// The buttons of a saved or chosen process.
    void setBotoesProcesso();
    void mensagem(const QString &texto, const QString &titulo = {});

private:
    bool insereProcesso();
    bool alteraProcesso();
    /// The next number of the counter not yet held by a process of the órgão; 0 when the
    /// counter has no row. Runs inside the registration's transaction.
    qlonglong proximoNumero();
    /// The id of the process with the number and órgão on screen, or -1.
    qlonglong processoNaTela();
    void carregaProcesso(qlonglong id);
    void abreRequerentes();
    void abreTiposParticipacao();
    /// Searches the parties; `preferido` is preselected when it is among the rows found.
    void pesquisaRequerente(const QString &texto, bool porNome, const QString &preferido = {});
    void mostraPesquisa();
    void limpaPesquisa();
    /// Inserts an external party typed in an input box; returns its id, empty when none (the
    /// name is kept in m_ultimoNome).
    QString cadastraRequerente(const QString &titulo, const QString &rotulo, const QString &inicial,
                               const QString &recusa);
    void adicionaRequerente();

    qlonglong m_processoId = -1;
    QString m_ultimoNome;

    framework::DataEdit *m_intnumeroprotocolo;
    framework::DateTimePicker *m_dtaEntrada;
    framework::LookupCombo *m_inttipodocumentoid;
    framework::DataEdit *m_strnumerodocumento;
    framework::LookupCombo *m_inttipoassuntoid;
    framework::LookupCombo *m_intmunicipiocomarcaid;
    QPlainTextEdit *m_strobjeto;
    QPlainTextEdit *m_strobservacao;
    framework::LookupCombo *m_intorgaoid;
    framework::DataEdit *m_intsetorid;
    QWidget *m_panelRequerente;
    QLineEdit *m_strRequerente;
    framework::LookupCombo *m_intfuncionarioid;
    framework::LookupCombo *m_inttipoparticipacaoid;
    framework::DataGrid *m_dbgMovimentacoes;
    QToolButton *m_speedButton1;
    QToolButton *m_speedButton2;
    QToolButton *m_speedButton3;
    QToolButton *m_speedButton4;
    QToolButton *m_movimentar;

    data::Query *m_sqlDataAtual;
    data::Query *m_sqlExiste;
    data::Query *m_sqlProtocolo;
    data::Query *m_sqlMovimentacao;
    data::Query *m_sqlTipoParticipacao;
    data::Query *m_sqlRequerente;
    data::Query *m_sqlRequerentes;
    data::Query *m_sqlInserirFuncionario;
    data::Query *m_sqlInserirRequerente;
    data::Query *m_sqlApagarRequerente;
    data::Query *m_sqlCadastrarRequerente;
    data::Query *m_sqlLocalizar;
};

} // namespace orvel::processo
