// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Basico.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace orvel::framework {
class DataEdit;
class DataGrid;
class LookupCombo;
} // namespace orvel::framework

namespace orvel::documento {

class EditorRtf;

/// "Gera Modelos": the templates documents are written from. Tab "&Cadastro" holds the group,
/// the title (unique), the observation and the list of all templates; tab "&Modelo" the text
/// itself, where variable markers are inserted from the variable list and the full editor is
/// opened. Saving checks and normalises the markers first.
class TFormDocumentoModelo : public framework::TFormBasico
{
    Q_OBJECT

public:
    TFormDocumentoModelo(QWidget *parent, framework::Sessao &s);
    ~TFormDocumentoModelo() override;

    QTabWidget *PageControl1() const { return m_abas; }
    QWidget *tabCadastro() const { return m_tabCadastro; }
    QWidget *tabModelo() const { return m_tabModelo; }
    framework::LookupCombo *intGrupoid() const { return m_grupo; }
    framework::DataEdit *strTitulo() const { return m_titulo; }
    QTextEdit *strobservacao() const { return m_observacao; }
    framework::DataEdit *intdocumentomodeloid() const { return m_chave; }
    framework::DataGrid *wwDBGrid1() const { return m_grade; }
    framework::LookupCombo *lckVariaveis() const { return m_variaveis; }
    QPushButton *SBVariavel() const { return m_insereVariavel; }
    QPushButton *SpeedButton1() const { return m_editaModelo; }
    QLabel *Label_Titulo() const { return m_labelTitulo; }
    EditorRtf *txtdocumentomodelo() const { return m_texto; }
    data::Query *SqlGrupo() const;
    data::Query *SqlVariaveis() const;

    /// Checks and normalises the markers of the template text.
    bool ValidaVariaveis();

    // Handlers.
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *event) override;
    void InserirClick() override;
    void SalvarClick() override;
    void ApagarClick() override;
    void SBVariavelClick();
    void SpeedButton1Click();
    void strTituloChange();
    void PreencheCampos() override;
    void LimpaCampos() override;

private:
    void carregaTexto();

    QTabWidget *m_abas;
    QWidget *m_tabCadastro;
    QWidget *m_tabModelo;
    framework::LookupCombo *m_grupo;
    framework::DataEdit *m_titulo;
    QTextEdit *m_observacao;
    framework::DataEdit *m_chave;
    framework::DataGrid *m_grade;
    framework::LookupCombo *m_variaveis;
    QPushButton *m_insereVariavel;
    QPushButton *m_editaModelo;
    QLabel *m_labelTitulo;
    EditorRtf *m_texto;
    data::Query *m_sqlTituloDuplicado;
};

} // namespace orvel::documento
