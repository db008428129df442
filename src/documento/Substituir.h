// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvel::data {
class Query;
}

namespace orvel::framework {
class DataGrid;
struct Sessao;
} // namespace orvel::framework

namespace orvel::documento {

/// "Substituir": the value of one variable marker while a document is composed. A marker whose
/// name is no variable, or a typed one, is asked as a typed value; a variable of the main
/// database ("O") or of the personnel directory ("N") runs its query with the document's values
/// and the clerk picks one row, or marks several when the variable allows it (the values come
/// back in the order they were marked). A query that returns a single row is taken without
/// asking; one that returns none falls back to a typed value.
///
/// The registration window creates it once per composition run and, for every marker, calls
/// setMarcador(), setDocumento(), prepara() and shows it modally; then it reads acao() and valor().
class TFormSubstituir : public QDialog
{
    Q_OBJECT

public:
    static constexpr auto AcaoSubstituir = "Substituir";
    static constexpr auto AcaoTodos = "Todos";
    /// Rows each grid remembers as marked.
    static constexpr int MaxMarcados = 100;

    TFormSubstituir(QWidget *parent, framework::Sessao &s);
    ~TFormSubstituir() override;

    QLabel *Label_Variavel() const { return m_labelVariavel; }
    QPlainTextEdit *Memo1() const { return m_memo; }
    framework::DataGrid *wwDBGrid1() const { return m_grid1; }
    framework::DataGrid *wwDBGrid2() const { return m_grid2; }
    QPushButton *SBSubstituir() const { return m_substituir; }
    QPushButton *SBTodos() const { return m_todos; }
    QPushButton *SBCancelar() const { return m_cancelar; }

    data::Query *SqlVariaveis() const { return m_sqlVariaveis; }
    data::Query *SqlExec() const { return m_sqlExec; }
    data::Query *SqlExec2() const { return m_sqlExec2; }

    /// The marker being filled, brackets included ("<<SETOR>>").
    void setMarcador(const QString &marcador);
    QString marcador() const;
    /// The values of the document being composed that the variable queries read.
    void setDocumento(const QVariant &intdocumentoid, const QVariant &intsignatarioid,
                      const QVariant &intdestinatarioid);
    /// Set by the caller to false before every marker; set here when the variable allows a
    /// single row only.
    void setUmRegistro(bool on) { m_umRegistro = on; }
    bool umRegistro() const { return m_umRegistro; }

    /// "Substituir", "Todos", or empty when the run was cancelled.
    QString acao() const { return m_acao; }
    QString valor() const { return m_valor; }

    /// Looks the marker's variable up and runs its query; decides whether the value is typed or
    /// chosen. A failing query throws (the caller ends the composition run).
    void prepara();
    /// True when the value is typed in the memo.
    bool modoDigitado() const;
    /// The clerk's marks of a grid so far, in marking order.
    QStringList marcados(int grid) const;

    // Handlers.
    void SBSubstituirClick();
    void SBTodosClick();
    void SBCancelarClick();
    /// A row of a grid was marked or unmarked.
    void wwDBGrid1MultiSelectRecord(int row, bool marcado);
    void wwDBGrid2MultiSelectRecord(int row, bool marcado);
    /// The automatic choice of a query that returned a single row.
    void escolhaAutomatica();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void modoDigitacao();
    /// Shows the grid of the query with its rows; false when the query returned none.
    bool modoGrade(int grid);
    void confirma(const QString &acao);
    void marca(QStringList &slots, data::Query *query, int row, bool marcado);
    void limpaMarcas();

    framework::Sessao &m_sessao;
    QLabel *m_labelVariavel;
    QPlainTextEdit *m_memo;
    framework::DataGrid *m_grid1;
    framework::DataGrid *m_grid2;
    QLabel *m_dicaMarcar;
    QPushButton *m_substituir;
    QPushButton *m_todos;
    QPushButton *m_cancelar;
    data::Query *m_sqlVariaveis;
    data::Query *m_sqlExec;
    data::Query *m_sqlExec2;

    QVariant m_intdocumentoid;
    QVariant m_intsignatarioid;
    QVariant m_intdestinatarioid;
    bool m_umRegistro = false;
    QString m_acao;
    QString m_valor;
    QStringList m_marcados1; ///< values of the marked rows, in marking order (empty slots "")
    QStringList m_marcados2;
};

} // namespace orvel::documento
