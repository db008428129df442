// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Modelo.h"

#include <QList>

class QLabel;
class QPlainTextEdit;
class QTabWidget;

namespace orvel::data {
class Query;
}

namespace orvel::framework {
class DataGrid;
struct Sessao;
} // namespace orvel::framework

namespace orvel::documento {

class EditorRtf;

/// "Resumo Documento": one document read-only on six pages - its identification and where it is
/// now, its protocols, parties, movements (newest first, with the selected one's text), the copies
/// sent under its number and its text. The opener runs openRecord(id) and shows the window only
/// when the document exists; a window shown for an id without a document says "Documento não
/// cadastrado" and stays empty.
///
/// The title and text of a secret document are shown only to the sectors it has been through: the
/// one that owns it, the one a copy was made for, the one its number was released to and the
/// origins and destinations of its protocols.
class TFormResumoDocumento : public framework::TFormModelo
{
    Q_OBJECT

public:
    TFormResumoDocumento(QWidget *parent, framework::Sessao &sessao);
    ~TFormResumoDocumento() override;

    /// Runs the document query for the id; true when the document exists.
    bool openRecord(qlonglong id);

    QTabWidget *PagResumo() const { return m_paginas; }
    QToolButton *SpeedButton1() const { return m_imprimir; }
    framework::DataGrid *GridProtocolo() const { return m_gridProtocolo; }
    framework::DataGrid *GridRequerente() const { return m_gridRequerente; }
    framework::DataGrid *GridMovimentacao() const { return m_gridMovimentacao; }
    framework::DataGrid *GridCopias() const { return m_gridCopias; }
    /// The selected movement's text ("Observação:").
    QPlainTextEdit *strmovimentacao() const { return m_strmovimentacao; }
    /// The document's text.
    EditorRtf *strdocumento() const { return m_strdocumento; }
    /// Shown in place of the text of a secret document the sector may not read.
    QLabel *lblSegredo() const { return m_lblSegredo; }
    /// A field of the document by its column name.
    QWidget *campo(const QString &coluna) const;

    data::Query *SqlDocumento() const { return m_sqlDocumento; }
    data::Query *SqlDocumentoRequerente() const { return m_sqlRequerente; }
    data::Query *sqlDocumentoProtocolo() const { return m_sqlProtocolo; }
    data::Query *SqlDocumentoMovimentacao() const { return m_sqlMovimentacao; }
    data::Query *sqlDocumentoCopias() const { return m_sqlCopias; }

    // Handlers.
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;
    /// "&Imprimir (F11)": the document's registration report, when the reports are installed.
    void SpeedButton1Click();
    void SqlDocumentoMovimentacaoAfterScroll();

private:
    void limpa();
    void preenche();
    bool podeLerTexto();

    framework::Sessao &m_sessao;
    QTabWidget *m_paginas;
    QToolButton *m_imprimir;
    QList<QWidget *> m_campos;
    framework::DataGrid *m_gridProtocolo;
    framework::DataGrid *m_gridRequerente;
    framework::DataGrid *m_gridMovimentacao;
    framework::DataGrid *m_gridCopias;
    QPlainTextEdit *m_strmovimentacao;
    EditorRtf *m_strdocumento;
    QLabel *m_lblSegredo;
    data::Query *m_sqlDocumento;
    data::Query *m_sqlRequerente;
    data::Query *m_sqlProtocolo;
    data::Query *m_sqlMovimentacao;
    data::Query *m_sqlCopias;
    data::Query *m_sqlAcesso;
};

} // namespace orvel::documento
