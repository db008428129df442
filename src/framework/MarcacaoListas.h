// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class QStatusBar;

namespace orvel::data {
class Query;
}

namespace orvel::framework {

/// The two lists of a receipt window: the same pending rows read once into two datasets, the
/// upper one filtered to the rows still pending and the lower one to the rows the clerk marked.
/// Marking and unmarking only re-filter; the datasets are not read again. Items are known by the
/// integer key column given (a process or document id; a row repeated for the same item moves
/// with it). The status line reports the bar-code reader's results and beeps at a code it cannot
/// use.
class MarcacaoListas
{
public:
    MarcacaoListas() = default;
    /// The two datasets (over the same rows) and the key column; before anything else.
    void liga(data::Query *pendentes, data::Query *marcados, const QString &chave);

    /// Takes every pending item of the upper dataset (just opened) and empties the marks.
    void carrega();
    void marca(qlonglong id);
    void desmarca(qlonglong id);
    /// Marks or unmarks the current row of its dataset; nothing when it is empty.
    void marcaAtual();
    void desmarcaAtual();
    /// Forgets the marks (the items were received or are no longer pending here) and re-filters.
    void esvaziaMarcados();

    bool pendente(qlonglong id) const { return m_setPendentes.contains(id); }
    bool marcado(qlonglong id) const { return m_setMarcados.contains(id); }
    /// The items marked, in the order they were marked.
    QList<qlonglong> marcados() const { return m_marcados; }

    /// The key of each distinct item of the pending dataset whose row passes the test, in the
    /// order listed (marked items included).
    QList<qlonglong> itensOnde(const std::function<bool(int row)> &teste) const;
    /// A column's text of the first pending-dataset row of the item; the id itself when none.
    QString texto(qlonglong id, const QString &coluna) const;

    /// "{1,2,3}": the ids as one array parameter of a statement.
    static QString arrayTexto(const QList<qlonglong> &ids);

    /// The status line; avisa() also beeps when asked and counts the beeps.
    void setStatus(QStatusBar *status) { m_status = status; }
    void avisa(const QString &texto, bool bip);
    int bipes() const { return m_bipes; }
    /// A scanner's text without the Code 39 start and stop "*" and the blanks around it.
    static QString limpaLeitura(const QString &lido);

private:
    void reconstroiFiltros();

    data::Query *m_pendentes = nullptr;
    data::Query *m_marcadosQuery = nullptr;
    QString m_chave;
    QList<qlonglong> m_listaPendentes;
    QList<qlonglong> m_marcados;
    QSet<qlonglong> m_setPendentes;
    QSet<qlonglong> m_setMarcados;
    QStatusBar *m_status = nullptr;
    int m_bipes = 0;
};

} // namespace orvel::framework
