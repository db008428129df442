// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Modelo.h"
#include "Query.h"
#include "Session.h"

#include "report/Document.h"

#include <QDateTime>

#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvel::framework {
class DateTimePicker;
class LookupCombo;
} // namespace orvel::framework

namespace orvel::relatorios {

struct RelatorioLista;

/// "Relatórios": the tree of process reports; choosing a node shows the filters its report needs,
/// "Im&primir" checks them and previews the report.
class TFormRelatorios : public framework::TFormModelo
{
    Q_OBJECT

public:
    TFormRelatorios(QWidget *parent, framework::Sessao &sessao);
    ~TFormRelatorios() override;

    QTreeWidget *Lista() const { return m_lista; }
    /// Selects the node at a position, counting every node from 0 in display order.
    void selecionaPosicao(int posicao);
    /// The code of the selected node (0 when none).
    int codigo() const;

    void FormShow() override;
    /// Shows the filters of the selected node.
    void ListaChange();
    /// "Im&primir": checks the visible filters and previews the node's report.
    void ImprimirClick();
    /// The node's report with the current filters, without the checks (nullopt: the node has no
    /// report of its own).
    std::optional<report::Document> gera(int codigo);
    void setPrintedAt(const QDateTime &when) { m_printedAt = when; }

    framework::DateTimePicker *DataInicial() const { return m_dataInicial; }
    framework::DateTimePicker *DataFinal() const { return m_dataFinal; }
    QLineEdit *intsetororigem() const { return m_intsetororigem; }
    QLineEdit *intsetordestino() const { return m_intsetordestino; }
    QLineEdit *intsetor() const { return m_intsetor; }
    framework::LookupCombo *intsetororigemid() const { return m_intsetororigemid; }
    framework::LookupCombo *intsetordestinoid() const { return m_intsetordestinoid; }
    framework::LookupCombo *intsetorid() const { return m_intsetorid; }
    QLineEdit *intNumeroProtocolo() const { return m_intNumeroProtocolo; }
    framework::LookupCombo *intOrgaoId() const { return m_intOrgaoId; }
    framework::LookupCombo *inttipoassuntoid() const { return m_inttipoassuntoid; }
    framework::LookupCombo *IntTipoMovimentacaoId() const { return m_IntTipoMovimentacaoId; }
    QSpinBox *intDias() const { return m_intDias; }
    QDateEdit *intAno() const { return m_intAno; }
    framework::LookupCombo *intMatriculaId() const { return m_intMatriculaId; }

private:
    enum Filtro {
        Periodo = 1 << 0,
        Origem = 1 << 1,
        Destino = 1 << 2,
        Setor = 1 << 3,
        NumProcesso = 1 << 4,
        Orgao = 1 << 5,
        Assunto = 1 << 6,
        TipoMovimentacao = 1 << 7,
        Dias = 1 << 8,
        Ano = 1 << 9,
        Funcionario = 1 << 10,
    };
    static int filtrosDoCodigo(int codigo);
    void mostraFiltros(int filtros);
    void addSectorPair(QWidget *parent, const QString &label, const QString &labelName,
                       const QString &editName, const QString &comboName, QLineEdit *&edit,
                       framework::LookupCombo *&combo, data::Query *query, int row);
    bool confere();
    QString textoPeriodo() const;
    QDateTime inicio() const;
    QDateTime fim() const;
    qlonglong processoEscolhido();
    std::optional<RelatorioLista> definicao(int codigo);
    /// The four distribution reports.
    std::optional<RelatorioLista> distribuicao(int codigo, RelatorioLista &r);
    void previsualiza(const report::Document &document);

    framework::Sessao &m_sessao;
    QTreeWidget *m_lista = nullptr;
    QToolButton *m_imprimir = nullptr;
    QLabel *m_aviso = nullptr;
    QHash<int, QList<QWidget *>> m_filtros; ///< the controls (and labels) of each filter

    data::Query m_sqlSetorOrigem;
    data::Query m_sqlSetorDestino;
    data::Query m_sqlSetor;
    data::Query m_sqlOrgao;
    data::Query m_sqlTipoAssunto;
    data::Query m_sqlTipoMovimentacao;
    data::Query m_sqlFuncionario;

    framework::DateTimePicker *m_dataInicial = nullptr;
    framework::DateTimePicker *m_dataFinal = nullptr;
    QLineEdit *m_intsetororigem = nullptr;
    QLineEdit *m_intsetordestino = nullptr;
    QLineEdit *m_intsetor = nullptr;
    framework::LookupCombo *m_intsetororigemid = nullptr;
    framework::LookupCombo *m_intsetordestinoid = nullptr;
    framework::LookupCombo *m_intsetorid = nullptr;
    QLineEdit *m_intNumeroProtocolo = nullptr;
    framework::LookupCombo *m_intOrgaoId = nullptr;
    framework::LookupCombo *m_inttipoassuntoid = nullptr;
    framework::LookupCombo *m_IntTipoMovimentacaoId = nullptr;
    QSpinBox *m_intDias = nullptr;
    QDateEdit *m_intAno = nullptr;
    framework::LookupCombo *m_intMatriculaId = nullptr;
    QLabel *m_labelFuncionario = nullptr;
    qlonglong m_processo = 0;
    QDateTime m_printedAt;
};

} // namespace orvel::relatorios
