// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Modelo.h"

#include "Params.h"
#include "QueryModel.h"
#include "Result.h"

#include <QList>
#include <QPointer>

class QFormLayout;
class QLabel;

namespace orvel::data {
class Query;
}

namespace orvel::framework {

class DataEdit;
class LookupCombo;
class ValueCheckBox;
struct Sessao;

/// The record-editing window: a browsed main query `SqlPrincipal`, the statement holders
/// `SqlSalvar`, `SqlInserir`, `SqlApagar`, the commands Novo/Salvar/Imprimir/Localizar/Apagar,
/// navigation buttons, and the binding of controls, columns and parameters by name
/// (ControlBinding). A descendant declares its controls and SQL, sets CampoChave and
/// CampoLocalizar, and overrides only what differs; every handler and operation is virtual.
class TFormBasico : public TFormModelo
{
    Q_OBJECT

public:
    explicit TFormBasico(Sessao &sessao, QWidget *parent = nullptr);
    ~TFormBasico() override;

    Sessao &sessao() const { return m_sessao; }

    QToolButton *Inserir() const { return m_inserir; }
    QToolButton *Salvar() const { return m_salvar; }
    QToolButton *Imprimir() const { return m_imprimir; }
    QToolButton *Localizar() const { return m_localizar; }
    QToolButton *Apagar() const { return m_apagar; }
    QLabel *QtdRegistros() const { return m_qtdRegistros; }
    QWidget *ToolBar3() const { return m_toolBar3; }
    QToolButton *ButtonPrimeiro() const { return m_primeiro; }
    QToolButton *ButtonPaginaAnterior() const { return m_paginaAnterior; }
    QToolButton *ButtonAnterior() const { return m_anterior; }
    QToolButton *ButtonProximo() const { return m_proximo; }
    QToolButton *ButtonPaginaProximo() const { return m_paginaProximo; }
    QToolButton *ButtonUltimo() const { return m_ultimo; }

    data::Query *SqlPrincipal() const { return m_sqlPrincipal; }
    data::Query *SqlSalvar() const { return m_sqlSalvar; }
    data::Query *SqlInserir() const { return m_sqlInserir; }
    data::Query *SqlApagar() const { return m_sqlApagar; }

    /// A further dataset of the window on the session connection. Tag 0: opened when the window
    /// is shown (parameters from same-named controls) and closed when it closes; Tag 1: left to
    /// the window's own code.
    data::Query *addQuery(const QString &name, const QString &sql = {}, int tag = 0);
    /// The window's datasets in creation order.
    QList<data::Query *> queries() const;

    /// The control holding the record's key.
    void setCampoChave(QWidget *control) { m_campoChave = control; }
    QWidget *CampoChave() const { return m_campoChave; }
    /// The column the find command searches.
    void setCampoLocalizar(const QString &column) { m_campoLocalizar = column; }
    QString CampoLocalizar() const { return m_campoLocalizar; }

    // Handlers.
    bool FormKeyDown(QKeyEvent *event) override;
    void FormShow() override;
    void FormClose() override;
    void FecharClick() override;
    virtual void InserirClick();
    virtual void SalvarClick();
    virtual void ApagarClick();
    virtual void LocalizarClick();
    /// No action here; windows that print override it.
    virtual void ImprimirClick() { }
    virtual void SqlPrincipalAfterScroll();
    virtual void ButtonPrimeiroClick();
    virtual void ButtonAnteriorClick();
    virtual void ButtonPaginaAnteriorClick();
    virtual void ButtonProximoClick();
    virtual void ButtonPaginaProximoClick();
    virtual void ButtonUltimoClick();

    // Operations.
    /// Opens (parameters first) or closes every Tag-0 dataset in creation order.
    virtual void AtivaConsultas(bool open);
    /// Gives each parameter of the dataset the value of the first Tag-0 control of its name.
    virtual void PreencheParametros(data::Query *query);
    /// Shows the current row of SqlPrincipal in every Tag-0 bound control.
    virtual void PreencheCampos();
    /// Clears every Tag-0 control.
    virtual void LimpaCampos();
    /// The three return false when the statement was not carried out.
    virtual bool Altera();
    virtual bool Insere();
    virtual bool Apaga();
    /// Binds the statement's parameters from the controls and runs it; a failure is shown in
    /// an error box and the controls keep what was typed. Then SqlPrincipal is reopened (unless
    /// Tag 1). Returns false when the statement failed.
    virtual bool ExecutaComando(data::Query *statement);

    /// Binds the statement's parameters from the window's controls: each parameter takes the
    /// value of the first Tag-0 control of its name (a parameter without such a control keeps
    /// what the window set on the statement), then the value rules of the generated statements
    /// apply (a text control marked ControlBinding::setAsTyped keeps its text as typed, line
    /// breaks too). Returns the values the statement is sent with. A control whose text does not
    /// convert to its type throws DatabaseError naming the field; nothing has been sent then.
    data::Params ParametrosComando(data::Query *statement);
    /// Binds (ParametrosComando) and runs the statement on its connection, inside whatever
    /// transaction is open there; throws on any failure and leaves SqlPrincipal as it is. This is
    /// how a window writes a command of several statements:
    ///
    ///     data::Transaction t(*sessao().conexao);
    ///     Executa(SqlInserirProcesso);
    ///     Executa(SqlInserirMovimentacao);
    ///     t.commit();
    data::Result Executa(data::Query *statement);

    /// The text of a control as the key or a search reads it.
    static QString controlText(const QWidget *control);
    /// The name a clerk knows a control by: its label's text, else its accessible name, else its
    /// object name.
    static QString fieldCaption(const QWidget *control);

    // Layout helpers for any window's forms: the label becomes the control's buddy.
    /// Puts a control into the form with a label (none when empty).
    static QWidget *addField(QFormLayout *form, const QString &label, QWidget *control);
    template<typename W>
    static W *addField(QFormLayout *form, const QString &label, W *control)
    {
        addField(form, label, static_cast<QWidget *>(control));
        return control;
    }
    static DataEdit *addDataEdit(QFormLayout *form, const QString &name, const QString &label);
    /// A lookup combo over its own Tag-0 dataset of the window (opened when the window is shown).
    LookupCombo *addLookupCombo(QFormLayout *form, const QString &name, const QString &label,
                                const QString &sql, const QString &keyField,
                                const QList<GridColumn> &display);
    static ValueCheckBox *addValueCheckBox(QFormLayout *form, const QString &name, const QString &caption,
                                           const QString &checkedValue = QStringLiteral("True"),
                                           const QString &uncheckedValue = QStringLiteral("False"));
    /// Hides a control with its label in whichever form holds it.
    static void hideField(QWidget *control);

protected:
    /// Restores the commands after an insert is saved or abandoned.
    void enableCommands(bool enabled);
    /// Shows a failed command's error to the clerk.
    static void showError(const std::exception &error);

private:
    void navigateBack(const std::function<void()> &move, bool jump);
    void navigateForward(const std::function<void()> &move, bool jump);
    void setBackEnabled(bool enabled);
    void setForwardEnabled(bool enabled);
    data::Result run(data::Query *statement, const data::Params &params);
    /// Logs each Tag-0 bound control that has no column of its name in SqlPrincipal.
    void reportUnboundControls();

    Sessao &m_sessao;
    QToolButton *m_inserir;
    QToolButton *m_salvar;
    QToolButton *m_imprimir;
    QToolButton *m_localizar;
    QToolButton *m_apagar;
    QLabel *m_qtdRegistros;
    QWidget *m_toolBar3;
    QToolButton *m_primeiro;
    QToolButton *m_paginaAnterior;
    QToolButton *m_anterior;
    QToolButton *m_proximo;
    QToolButton *m_paginaProximo;
    QToolButton *m_ultimo;
    data::Query *m_sqlPrincipal;
    data::Query *m_sqlSalvar;
    data::Query *m_sqlInserir;
    data::Query *m_sqlApagar;
    QPointer<QWidget> m_campoChave;
    QString m_campoLocalizar;
    bool m_fillSuspended = false;
    bool m_columnsChecked = false;
    bool m_reopening = false;
};

} // namespace orvel::framework
