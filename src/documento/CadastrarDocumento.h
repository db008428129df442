// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Basico.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;
class QTabWidget;
class QTextEdit;

namespace orvel::framework {
class DataEdit;
class DataGrid;
class LookupCombo;
} // namespace orvel::framework

namespace orvel::documento {

class EditorRtf;
class TFormSubstituir;

/// "Cadastro de Documentos": a sector registers and writes its documents. A new document gets
/// its number ("123/2005-DIA": the sector's counter, the year and the sector's abbreviation) on
/// its first save; the counter is advanced, the document inserted and the registration movement
/// recorded in one transaction, with the sector's configuration row locked until it ends, so two
/// clerks of one sector never get the same number and a failed save gives no number away.
///
/// The text is written from a template: the template goes into the composition buffer
/// (`txtdocumento`), whose variable markers are filled one by one through the substitution dialog
/// ("Ins. &Dados"); the result is edited in the document editor (`txtDocumento1`), whose text is
/// the one saved, copied and printed. The window also keeps the document's parties and shows the
/// copies sent to other sectors.
class TFormCadastrarDocumento : public framework::TFormBasico
{
    Q_OBJECT

public:
    TFormCadastrarDocumento(QWidget *parent, framework::Sessao &s);
    ~TFormCadastrarDocumento() override;

    // Controls.
    framework::DataEdit *intdocumentoid() const { return m_intdocumentoid; }
    framework::DataEdit *strTitulo() const { return m_strTitulo; }
    framework::LookupCombo *lckVariaveis() const { return m_lckVariaveis; }
    QToolButton *SBVariavel() const { return m_sbVariavel; }
    QTabWidget *pagDocumento() const { return m_pagDocumento; }
    QWidget *tabIdentificacao() const { return m_tabIdentificacao; }
    QWidget *tabDocumento() const { return m_tabDocumento; }
    QWidget *tabDocumento1() const { return m_tabDocumento1; }
    framework::DataEdit *strnumerodocumento() const { return m_strnumerodocumento; }
    framework::LookupCombo *inttipodocumentoid() const { return m_inttipodocumentoid; }
    QTextEdit *strobservacao() const { return m_strobservacao; }
    QCheckBox *bolsegredo() const { return m_bolsegredo; }
    framework::LookupCombo *intdestinatarioid() const { return m_intdestinatarioid; }
    framework::LookupCombo *intsignatarioid() const { return m_intsignatarioid; }
    framework::LookupCombo *intdocumentotipoassuntoid() const { return m_intdocumentotipoassuntoid; }
    QWidget *PanelRequerente() const { return m_panelRequerente; }
    QLineEdit *strrequerente() const { return m_strrequerente; }
    framework::LookupCombo *intfuncionarioid() const { return m_intfuncionarioid; }
    QToolButton *SpeedButton3() const { return m_speedButton3; }
    QToolButton *SpeedButton4() const { return m_speedButton4; }
    framework::DataGrid *GridRequerente() const { return m_gridRequerente; }
    framework::DataGrid *GridCopias() const { return m_gridCopias; }
    /// The composition buffer.
    EditorRtf *txtdocumento() const { return m_txtdocumento; }
    /// The document editor.
    EditorRtf *txtDocumento1() const { return m_txtDocumento1; }
    QToolButton *WPToolButton1() const { return m_wpToolButton1; }
    QToolButton *EditorCompleto() const { return m_editorCompleto; }
    QToolButton *Copias() const { return m_copias; }
    QToolButton *Modelo() const { return m_modelo; }
    QToolButton *InserirDados() const { return m_inserirDados; }
    QToolButton *EditaTexto() const { return m_editaTexto; }
    QToolButton *Movimentar() const { return m_movimentar; }

    // Statements.
    data::Query *SqlTipoDocumento() const { return m_sqlTipoDocumento; }
    data::Query *SqlDocumentoTipoAssunto() const { return m_sqlDocumentoTipoAssunto; }
    data::Query *SqlVariaveis() const { return m_sqlVariaveis; }
    data::Query *SqlModelos() const { return m_sqlModelos; }
    data::Query *SqlFuncionario() const { return m_sqlFuncionario; }
    data::Query *SqlFuncionarioRequerente() const { return m_sqlFuncionarioRequerente; }
    data::Query *SqlRequerente() const { return m_sqlRequerente; }
    data::Query *SqlDocumentoCopias() const { return m_sqlDocumentoCopias; }
    data::Query *SqlDocumentosGerais() const { return m_sqlDocumentosGerais; }
    data::Query *SqlDocumentoSetor() const { return m_sqlDocumentoSetor; }
    data::Query *SqlAnoAtual() const { return m_sqlAnoAtual; }
    data::Query *sqlDocumento() const { return m_sqlDocumento; }
    data::Query *SqlInsertRequerente() const { return m_sqlInsertRequerente; }

    /// The key of the document shown, 0 for a new one.
    qlonglong documentoAtual() const { return m_documentoAtual; }
    /// The substitution dialog of the composition runs (created by the first run).
    TFormSubstituir *substituir() const { return m_substituir.get(); }

    // Handlers.
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *event) override;
    void FecharClick() override;
    void InserirClick() override;
    void SalvarClick() override;
    void ApagarClick() override;
    void LocalizarClick() override;
    void ImprimirClick() override;
    void SqlPrincipalAfterScroll() override;
    void ButtonPrimeiroClick() override;
    void ButtonAnteriorClick() override;
    void ButtonPaginaAnteriorClick() override;
    void ButtonProximoClick() override;
    void ButtonPaginaProximoClick() override;
    void ButtonUltimoClick() override;
    void SqlDocumentosGeraisAfterScroll();
    /// Before another row is shown: a modified text is offered for saving; false keeps the row.
    bool SqlPrincipalBeforeScroll();
    bool SqlDocumentosGeraisBeforeScroll();
    /// Before the window closes: false keeps it open.
    bool FormCloseQuery();
    void ModeloClick();
    void InserirDadosClick();
    void SBVariavelClick();
    void lckVariaveisBeforeDropDown();
    void pagDocumentoChange();
    void intsignatarioidExit();
    void strRequerenteKeyDown(QKeyEvent *event);
    void intfuncionarioidKeyDown(QKeyEvent *event);
    /// Adds the employee chosen in the search as a party.
    void SpeedButton1Click();
    /// Removes the party selected in the grid.
    void SpeedButton2Click();
    void CopiasClick();
    void MovimentarClick();
    void WPToolButton1Click();
    /// Opens the text in the document editor window, with its format bar; the text confirmed
    /// there comes back into the editor.
    void EditorCompletoClick();

    // Operations.
    /// Checks the buffer's markers and writes each in its normal form; false (the bad marker
    /// selected) when one is not well formed.
    bool ValidaVariaveis();
    /// Puts the template of a node of the template tree into the buffer and the editor.
    void InsereModelo(const QString &textoNo);
    /// Saves the document shown (an insert numbers it); false when nothing was saved.
    bool Salva();
    /// Searches the employees for the typed party and offers them in intfuncionarioid.
    void PesquisaRequerente();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Pagina { Identificacao, Buffer, Editor };
    void mostraPagina(Pagina pagina);
    void mostraDocumento(data::Query &query);
    void carregaTexto(EditorRtf *editor, const QByteArray &rtf);
    bool perguntaSalvar(bool viaSalvar);
    bool insereDocumento();
    /// Runs the update or the insert with the controls' values and the editor's text.
    void executaDocumento(data::Query *comando);
    bool alteraDocumento();
    void habilitaComandos(bool habilitado);
    void habilitaDocumento(bool habilitado);
    void abreRequerentes();
    void abreCopias();
    void restauraPesquisaRequerente();
    void abreMovimentacao(qlonglong documento);
    /// The template the clerk picks in the template tree: the chosen node's text.
    std::optional<QString> escolheModelo();
    void setDocumentoAtual(qlonglong chave);

    qlonglong m_documentoAtual = 0;
    bool m_trocaInterna = false; ///< the page is being changed by the window, not the clerk
    bool m_salvando = false;
    std::unique_ptr<TFormSubstituir> m_substituir;

    framework::DataEdit *m_intdocumentoid;
    framework::DataEdit *m_intmunicipiotermoid;
    framework::DataEdit *m_intmunicipiocomarcaid;
    framework::DataEdit *m_intsetorid;
    framework::DataEdit *m_intorgaoid;
    framework::DataEdit *m_strTitulo;
    framework::LookupCombo *m_lckVariaveis;
    QToolButton *m_sbVariavel;
    QTabWidget *m_pagDocumento;
    QWidget *m_tabIdentificacao;
    QWidget *m_tabDocumento;
    QWidget *m_tabDocumento1;
    framework::DataEdit *m_strnumerodocumento;
    framework::LookupCombo *m_inttipodocumentoid;
    QTextEdit *m_strobservacao;
    QCheckBox *m_bolsegredo;
    framework::LookupCombo *m_intdestinatarioid;
    framework::LookupCombo *m_intsignatarioid;
    framework::LookupCombo *m_intdocumentotipoassuntoid;
    QWidget *m_panelRequerente;
    QLineEdit *m_strrequerente;
    framework::LookupCombo *m_intfuncionarioid;
    QToolButton *m_speedButton3;
    QToolButton *m_speedButton4;
    framework::DataGrid *m_gridRequerente;
    framework::DataGrid *m_gridCopias;
    EditorRtf *m_txtdocumento;
    EditorRtf *m_txtDocumento1;
    QToolButton *m_wpToolButton1;
    QToolButton *m_editorCompleto;
    QToolButton *m_copias;
    QToolButton *m_modelo;
    QToolButton *m_inserirDados;
    QToolButton *m_editaTexto;
    QToolButton *m_movimentar;

    data::Query *m_sqlTipoDocumento;
    data::Query *m_sqlDocumentoTipoAssunto;
    data::Query *m_sqlVariaveis;
    data::Query *m_sqlModelos;
    data::Query *m_sqlFuncionario;
    data::Query *m_sqlFuncionarioRequerente;
    data::Query *m_sqlRequerente;
    data::Query *m_sqlDocumentoCopias;
    data::Query *m_sqlDocumentosGerais;
    data::Query *m_sqlDocumentoSetor;
    data::Query *m_sqlAnoAtual;
    data::Query *m_sqlDocumento;
    data::Query *m_sqlInsertRequerente;
    data::Query *m_sqlUltimoDocumento;
};

} // namespace orvel::documento
