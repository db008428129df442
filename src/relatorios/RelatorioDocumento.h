// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Modelo.h"
#include "Query.h"
#include "Session.h"

#include "report/Document.h"

#include <QDateTime>
#include <QHash>

#include <optional>

class QLineEdit;
class QToolButton;
class QTreeWidget;

namespace orvel::framework {
class DateTimePicker;
class LookupCombo;
} // namespace orvel::framework

namespace orvel::relatorios {

struct RelatorioLista;

/// "Relatórios" of the documents: the tree of document reports (the complete record of one
/// document, the received and the sent documents of a period by sector); choosing a node shows
/// the filters its report needs, "Im&primir" checks them and previews the report.
///
/// Opened on one document (openRecord, as the document summary does), showing the window prints
/// that document's record straight away.
class TFormRelatorioDocumento : public framework::TFormModelo
{
    Q_OBJECT

public:
    TFormRelatorioDocumento(QWidget *parent, framework::Sessao &sessao);
    ~TFormRelatorioDocumento() override;

    QTreeWidget *Lista() const { return m_lista; }
    /// Selects the node at a position, counting every node from 0 in display order.
    void selecionaPosicao(int posicao);
    /// Selects the node of a report code; false when there is none.
    bool selecionaCodigo(int codigo);
    /// The code of the selected node (0 when none).
    int codigo() const;

    void FormShow() override;
    bool FormKeyDown(QKeyEvent *event) override;
    /// Shows the filters of the selected node.
    void ListaChange();
    /// Enter or Tab in the number: lists the documents with that number to choose from.
    void strNumeroDocumentoKeyDown();
    /// Escape in the list of documents: back to typing a number.
    void IntDocumentoKeyDown();
    /// "Im&primir": checks the visible filters and previews the node's report.
    void ImprimirClick();
    /// The report of a node with the current filters, without the checks.
    report::Document gera(int codigo);
    /// The statement of a received or sent report with its parameters (codes 3x and 4x).
    std::optional<RelatorioLista> definicao(int codigo) const;
    void setPrintedAt(const QDateTime &when) { m_printedAt = when; }

    /// Puts the window on one document's record: node 1 with the document chosen. Returns
    /// whether the document exists.
    bool openRecord(qlonglong intdocumentoid);
    /// With a document given by openRecord, previews its record instead of showing the window.
    int exec() override;

    framework::DateTimePicker *DataInicial() const { return m_dataInicial; }
    framework::DateTimePicker *DataFinal() const { return m_dataFinal; }
    QLineEdit *intsetororigem() const { return m_intsetororigem; }
    QLineEdit *intsetordestino() const { return m_intsetordestino; }
    framework::LookupCombo *intsetororigemid() const { return m_intsetororigemid; }
    framework::LookupCombo *intsetordestinoid() const { return m_intsetordestinoid; }
    QLineEdit *strNumeroDocumento() const { return m_strNumeroDocumento; }
    framework::LookupCombo *IntDocumento() const { return m_IntDocumento; }
    framework::LookupCombo *intSetorId() const { return m_intSetorId; }
    data::Query &sqlDocumento() { return m_sqlDocumento; }

private:
    enum Filtro {
        Periodo = 1 << 0,
        Origem = 1 << 1,
        Destino = 1 << 2,
        Documento = 1 << 3,
        Setor = 1 << 4,
    };
    static int filtrosDoCodigo(int codigo);
    void mostraFiltros(int filtros);
    void addSectorPair(QWidget *parent, const QString &label, const QString &labelName,
                       const QString &editName, const QString &comboName, QLineEdit *&edit,
                       framework::LookupCombo *&combo, data::Query *query, int row);
    void mostraEscolhaDocumento(bool escolhendo);
    bool confere();
    qlonglong documentoEscolhido() const;
    QString textoPeriodo() const;
    QDateTime inicio() const;
    QDateTime fim() const;
    void previsualiza(const report::Document &document);

    framework::Sessao &m_sessao;
    QTreeWidget *m_lista = nullptr;
    QToolButton *m_imprimir = nullptr;
    QHash<int, QList<QWidget *>> m_filtros; ///< the controls (and labels) of each filter

    data::Query m_sqlSetorOrigem;
    data::Query m_sqlSetorDestino;
    data::Query m_sqlSetor;
    data::Query m_sqlDocumento;

    framework::DateTimePicker *m_dataInicial = nullptr;
    framework::DateTimePicker *m_dataFinal = nullptr;
    QLineEdit *m_intsetororigem = nullptr;
    QLineEdit *m_intsetordestino = nullptr;
    framework::LookupCombo *m_intsetororigemid = nullptr;
    framework::LookupCombo *m_intsetordestinoid = nullptr;
    QLineEdit *m_strNumeroDocumento = nullptr;
    framework::LookupCombo *m_IntDocumento = nullptr;
    framework::LookupCombo *m_intSetorId = nullptr;
    bool m_escolhendoDocumento = false; ///< the list of documents stands in for the number
    qlonglong m_documentoUnico = 0;     ///< set by openRecord
    QDateTime m_printedAt;
};

} // namespace orvel::relatorios
