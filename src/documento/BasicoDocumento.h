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

namespace orvel::documento {

/// The base of the windows that act on one document (dispatch, cancellation): the hidden
/// `intDocumentoId` the opener fills before showing the window, the panel "Dados do Documento"
/// read from viewdocumento and the document's first party, and "&Documento", which opens the
/// document summary.
class TFormBasicoDocumento : public framework::TFormBasico
{
    Q_OBJECT

public:
    TFormBasicoDocumento(QWidget *parent, framework::Sessao &s);
    ~TFormBasicoDocumento() override;

    static QString naoInformado() { return QStringLiteral("NÃO INFORMADO"); }

    framework::DataEdit *intDocumentoId() const { return m_intDocumentoId; }
    QToolButton *ToolButton2() const { return m_documento; }
    QGroupBox *gbDadosDocumento() const { return m_painel; }
    /// The value label of a panel caption by its object name: lblNumeroDocumento,
    /// lblTipoDocumento, lblOrgao, lblDocumentoTipoAssunto, lblStatusProcesso, lblRequerente,
    /// lblSetorAtual.
    QLabel *valorPainel(const QString &name) const;

    /// The document's viewdocumento row, as the panel last read it.
    data::Query *SqlDocumento() const { return m_sqlDocumento; }
    data::Query *sqlRequerente() const { return m_sqlRequerente; }

    /// The document id the window holds, 0 when none.
    int documentoId() const;

    // Handlers.
    void FormShow() override;
    void InserirClick() override;
    void ToolButton2Click();

    /// Reads the panel again for the window's document; a failure is shown and leaves it as it was.
    virtual void PreencheDocumento();

protected:
    /// The body's layout: the panel first, then what the window adds.
    QVBoxLayout *layoutCorpo() const { return m_corpo; }
    /// A value label beside its caption in a form of the window (the caption is its buddy).
    static QLabel *addValor(QWidget *parent, QFormLayout *form, const QString &caption, const QString &name);
    /// The field's text in the dataset's current row, "NÃO INFORMADO" when empty.
    static QString textoOuNaoInformado(const data::Query &q, const QString &field);

private:
    framework::DataEdit *m_intDocumentoId;
    QToolButton *m_documento;
    QGroupBox *m_painel;
    QVBoxLayout *m_corpo;
    data::Query *m_sqlDocumento;
    data::Query *m_sqlRequerente;
};

} // namespace orvel::documento
