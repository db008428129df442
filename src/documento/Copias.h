// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Basico.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace orvel::framework {
class DataGrid;
class LookupCombo;
} // namespace orvel::framework

namespace orvel::documento {

/// The document the copies window copies, as the registration window's controls show it.
struct DocumentoCopias
{
    qlonglong intdocumentoid = 0;
    QString strnumerodocumento;
    QVariant inttipodocumentoid;        ///< integer (or its text)
    QVariant intdocumentotipoassuntoid; ///< integer (or its text); none is written as 0
    QVariant intdestinatarioid;         ///< registration number, null when none was chosen
    QVariant intsignatarioid;           ///< registration number, null when none was chosen
    QString strobservacao;              ///< plain text
    bool bolsegredo = false;            ///< "Documento secreto?"
    QString strtitulo;
    QByteArray txtdocumento; ///< the composition buffer's RTF

    /// Reads the values from the named controls of a window (the registration window): edits by
    /// their text, lookups by their key, the check box as ticked or not, rich-text boxes by their
    /// plain text; names are matched ignoring case. The RTF comes from the composition buffer.
    static DocumentoCopias lerControles(const QWidget *janela, const QByteArray &rtf);
};

/// "Cópias": copies of a registered document sent to other sectors. Each copy is a new
/// tbldocumento row with the source's number and content and the receiving sector in
/// intsetordestinoid, with its own registration movement, the source's parties and, when asked,
/// an automatic forwarding protocol to the receiving sector. A sector that already has a copy of
/// the number, or is already in the list, is refused. All copies of one save are made in one
/// transaction: either every chosen sector gets its copy or none does.
///
/// The registration window opens it modally with the document it shows; when the result is
/// Accepted the copies were made and it reopens its lists.
class TFormCopias : public framework::TFormBasico
{
    Q_OBJECT

public:
    TFormCopias(QWidget *parent, framework::Sessao &s, DocumentoCopias documento);
    ~TFormCopias() override;

    const DocumentoCopias &documento() const { return m_documento; }

    framework::LookupCombo *intSetorDestinoId() const { return m_intSetorDestinoId; }
    QLineEdit *intsetor() const { return m_intsetor; }
    QToolButton *SpeedButton5() const { return m_adicionar; }
    QToolButton *SpeedButton6() const { return m_remover; }
    QTableView *StringGrid1() const { return m_lista; }
    QCheckBox *chkAutomatico() const { return m_chkAutomatico; }
    framework::DataGrid *GridCopiasEnviadas() const { return m_gridCopias; }
    QPushButton *btnOk() const { return m_btnOk; }
    QPushButton *btnCancelar() const { return m_btnCancelar; }

    data::Query *SqlSetorDestino() const { return m_sqlSetorDestino; }
    data::Query *SqlCopiasEnviadas() const { return m_sqlCopiasEnviadas; }
    data::Query *SqlInserirCopias() const { return m_sqlInserirCopias; }
    data::Query *SqlUltimoDocumento() const { return m_sqlUltimoDocumento; }
    data::Query *SqlCopia() const { return m_sqlCopia; }
    data::Query *SqlInsertRequerente() const { return m_sqlInsertRequerente; }

    /// A sector chosen to receive a copy.
    struct SetorEscolhido
    {
        int codigo = 0;
        QString nome;
    };
    /// The chosen sectors in list order.
    QList<SetorEscolhido> setoresEscolhidos() const;

    // Handlers.
    /// The typed code was left: the chooser shows that sector.
    void intsetorExit();
    /// The chooser picked a sector: the code box shows its code.
    void intSetorDestinoIdChange();
    /// Adds the chosen sector to the list, unless it is listed or already has a copy.
    void SpeedButton5Click();
    /// Removes the selected sector from the list.
    void SpeedButton6Click();
    /// Makes the copies, all in one transaction, and closes the window.
    void btnOkClick();
    void btnCancelarClick();

private:
    /// Sectors already holding a copy of the number, or listed: the refusal message is shown.
    bool copiaJaExiste(const QString &codigo);
    void salvarCopias(const QList<SetorEscolhido> &setores);

    DocumentoCopias m_documento;
    data::Query *m_sqlSetorDestino;
    data::Query *m_sqlCopiasEnviadas;
    data::Query *m_sqlInserirCopias;
    data::Query *m_sqlUltimoDocumento;
    data::Query *m_sqlCopia;
    data::Query *m_sqlInsertRequerente;
    framework::LookupCombo *m_intSetorDestinoId;
    QLineEdit *m_intsetor;
    QToolButton *m_adicionar;
    QToolButton *m_remover;
    QStandardItemModel *m_setores;
    QTableView *m_lista;
    QCheckBox *m_chkAutomatico;
    framework::DataGrid *m_gridCopias;
    QPushButton *m_btnOk;
    QPushButton *m_btnCancelar;
};

} // namespace orvel::documento
