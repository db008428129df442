// SPDX-License-Identifier: GPL-3.0-or-later
#include "MarcacaoListas.h"

#include "Query.h"
#include "Result.h"

#include <QApplication>
#include <QStatusBar>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvel::framework {

// Only stores the two datasets and the key name; nothing is read or filtered until carrega(), and
// reconstroiFiltros() needs both datasets set.
void MarcacaoListas::liga(data::Query *pendentes, data::Query *marcados, const QString &chave)
{
    m_pendentes = pendentes;
    m_marcadosQuery = marcados;
    m_chave = chave;
}

void MarcacaoListas::carrega()
{
    // Both lists start empty, so a reload drops any earlier marks and every key read goes to the
    // pending side.
    m_listaPendentes.clear();
    m_marcados.clear();
    const data::Result &linhas = m_pendentes->result();
    const int coluna = linhas.columnIndex(m_chave);
    for (int r = 0; r < linhas.rowCount(); ++r) {
        const qlonglong id = linhas.value(r, coluna).toLongLong();
        // A key repeated on several rows is kept once, at its first position, so the list holds
        // distinct ids in the order they were read.
        if (!m_listaPendentes.contains(id))
            m_listaPendentes.append(id);
    }
    reconstroiFiltros();
}

void MarcacaoListas::reconstroiFiltros()
{
    // The sets are rebuilt from the ordered lists before the filters are installed, because each
    // filter lambda tests its set on every row; the lists keep the order and the sets give the
    // lookups.
    m_setPendentes = QSet<qlonglong>(m_listaPendentes.cbegin(), m_listaPendentes.cend());
    m_setMarcados = QSet<qlonglong>(m_marcados.cbegin(), m_marcados.cend());
    const int colunaP = m_pendentes->fieldIndex(m_chave);
    const int colunaM = m_marcadosQuery->fieldIndex(m_chave);
    // The current record numbers are taken before setFilter() and then clamped into the new row
    // range: with the cursor on row 5 and 3 rows left after a mark, it lands on row 3.
    const int linhaP = m_pendentes->recNo();
    const int linhaM = m_marcadosQuery->recNo();
    m_pendentes->setFilter([this, colunaP](const data::RowRef &row) {
        return m_setPendentes.contains(row.value(colunaP).toLongLong());
    });
    m_marcadosQuery->setFilter([this, colunaM](const data::RowRef &row) {
        return m_setMarcados.contains(row.value(colunaM).toLongLong());
    });
    // The cursor stays where the clerk was, so Enter after Enter goes down the list.
    if (m_pendentes->rowCount() > 0)
        m_pendentes->setRecNo(std::clamp(linhaP, 1, m_pendentes->rowCount()));
    if (m_marcadosQuery->rowCount() > 0)
        m_marcadosQuery->setRecNo(std::clamp(linhaM, 1, m_marcadosQuery->rowCount()));
}

void MarcacaoListas::marca(qlonglong id)
{
    // An id not in the pending list is still added to the marks, and the filters are rebuilt
    // either way.
    m_listaPendentes.removeAll(id);
    if (!m_marcados.contains(id))
        m_marcados.append(id);
    reconstroiFiltros();
}

void MarcacaoListas::desmarca(qlonglong id)
{
    m_marcados.removeAll(id);
    // The mirror of marca(): the unmarked id rejoins the pending list even if carrega() never read
    // it.
    if (!m_listaPendentes.contains(id))
        m_listaPendentes.append(id);
    reconstroiFiltros();
}

void MarcacaoListas::marcaAtual()
{
    // The key comes from the dataset's current record; both checks keep a closed or empty dataset
    // from being read.
    if (m_pendentes->isOpen() && !m_pendentes->isEmpty())
        marca(m_pendentes->intValue(m_chave));
}

void MarcacaoListas::desmarcaAtual()
{
    if (m_marcadosQuery->isOpen() && !m_marcadosQuery->isEmpty())
        desmarca(m_marcadosQuery->intValue(m_chave));
}

void MarcacaoListas::esvaziaMarcados()
{
    // The pending list is left as it is, so the items that were marked vanish from both datasets
    // until carrega() reads them again.
    m_marcados.clear();
    reconstroiFiltros();
}

QList<qlonglong> MarcacaoListas::itensOnde(const std::function<bool(int row)> &teste) const
{
    QList<qlonglong> ids;
    const data::Result &linhas = m_pendentes->result();
    const int coluna = linhas.columnIndex(m_chave);
    // Every row of the result is offered to the test by row number, and marks are not consulted.
    for (int r = 0; r < linhas.rowCount(); ++r) {
        if (!teste(r))
            continue;
        const qlonglong id = linhas.value(r, coluna).toLongLong();
        if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
}

QString MarcacaoListas::texto(qlonglong id, const QString &coluna) const
{
    const data::Result &linhas = m_pendentes->result();
    const int colunaTexto = linhas.columnIndex(coluna);
    const int colunaId = linhas.columnIndex(m_chave);
    // A linear scan where the first matching row wins; with no match, texto(42, ...) gives "42".
    for (int r = 0; r < linhas.rowCount(); ++r) {
        if (linhas.value(r, colunaId).toLongLong() == id)
            return linhas.text(r, colunaTexto);
    }
    return QString::number(id);
}

QString MarcacaoListas::arrayTexto(const QList<qlonglong> &ids)
{
    QStringList partes;
    for (qlonglong id : ids)
        partes << QString::number(id);
    // An empty list gives "{}"; ids are joined by commas with no spaces.
    return u"{"_s + partes.join(u',') + u"}"_s;
}

void MarcacaoListas::avisa(const QString &texto, bool bip)
{
    if (bip) {
        // The beep is counted before it sounds, so bipes() counts the requests.
        ++m_bipes;
        QApplication::beep();
    }
    // With no status bar set, only the beep, when asked for, happens.
    if (m_status)
        m_status->showMessage(texto);
}

QString MarcacaoListas::limpaLeitura(const QString &lido)
{
    QString texto = lido;
    // Every asterisk is removed, not only the outer ones, and then the surrounding blanks: " *123*
    // " becomes "123".
    texto.remove(u'*');
    return texto.trimmed();
}

} // namespace orvel::framework
