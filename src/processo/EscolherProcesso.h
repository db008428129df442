// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EscolherBasico.h"

namespace orvel::processo {

/// "Escolher Processo": finds a process by number, party, current sector or description and
/// hands its id to the main window's loops (dispatch, cancellation, summary).
///
/// Number mode lists the number's processes at the top level and, when there is exactly one,
/// chooses it and closes at once. The other modes list the parties, sectors or descriptions that
/// match, each with its processes beneath; only those count and may be chosen. A text of digits
/// in party mode finds the party by its code (registration number, or an external party's code),
/// never by name. The sector level is read from the process reference table, not from every
/// process of the matching sectors.
class TFormEscolherProcesso : public TFormEscolherBasico
{
    Q_OBJECT

public:
    enum class Modo { Numero, Requerente, Setor, Objeto };

    TFormEscolherProcesso(QWidget *parent, framework::Sessao &sessao);
    ~TFormEscolherProcesso() override;

    Modo modo() const { return m_modo; }

    QToolButton *Numero() const { return m_numero; }
    QToolButton *Requerente() const { return m_requerente; }
    QToolButton *Setor() const { return m_setor; }
    QToolButton *Objeto() const { return m_objeto; }
    QToolButton *Imprimir() const { return m_imprimir; }
    /// The caption above the tree in party, sector and description modes.
    QLabel *lblLista() const { return m_lblLista; }

    data::Query *SqlRequerente() const { return m_sqlRequerente; }
    data::Query *SqlRequerenteCodigo() const { return m_sqlRequerenteCodigo; }
    data::Query *SqlContaRequerente() const { return m_sqlContaRequerente; }
    data::Query *SqlContaRequerenteCodigo() const { return m_sqlContaRequerenteCodigo; }
    data::Query *SqlProcessosFuncionario() const { return m_sqlProcessosFuncionario; }
    data::Query *SqlProcessosRequerente() const { return m_sqlProcessosRequerente; }
    data::Query *SqlSetor() const { return m_sqlSetor; }
    data::Query *SqlContaSetor() const { return m_sqlContaSetor; }
    data::Query *SqlProcessosSetor() const { return m_sqlProcessosSetor; }
    data::Query *SqlObjeto() const { return m_sqlObjeto; }
    data::Query *SqlContaObjeto() const { return m_sqlContaObjeto; }
    data::Query *SqlProcessosIds() const { return m_sqlProcessosIds; }
    data::Query *SqlProcessosObjeto() const { return m_sqlProcessosObjeto; }

    // Handlers.
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *event) override;
    void NumeroClick();
    void RequerenteClick();
    void SetorClick();
    void ObjetoClick();
    void EscolherClick() override;
    /// "&Imprimir (F11)": the printed summary of the process selected under a group.
    void ImprimirClick();

protected:
    std::optional<qlonglong> pesquisa(const QString &texto) override;
    bool depoisDaPesquisa(qlonglong encontrados) override;
    void buscaMais(const QModelIndex &parent) override;

private:
    void setModo(Modo modo);
    /// A page of top-level entries after the last one read.
    void buscaGrupos(bool primeira);
    void buscaProcessos(const QModelIndex &grupo);
    /// The first processes of the descriptions from the row on, in one statement.
    void processosDasDescricoes(int desde);

    Modo m_modo = Modo::Numero;
    bool m_primeiraExibicao = true;
    QString m_texto;          ///< the text of the search whose entries are shown
    bool m_porCodigo = false; ///< party mode: the text is a code
    QToolButton *m_numero;
    QToolButton *m_requerente;
    QToolButton *m_setor;
    QToolButton *m_objeto;
    QToolButton *m_imprimir;
    QLabel *m_lblLista;
    data::Query *m_sqlRequerente;
    data::Query *m_sqlRequerenteCodigo;
    data::Query *m_sqlContaRequerente;
    data::Query *m_sqlContaRequerenteCodigo;
    data::Query *m_sqlProcessosFuncionario;
    data::Query *m_sqlProcessosRequerente;
    data::Query *m_sqlSetor;
    data::Query *m_sqlContaSetor;
    data::Query *m_sqlProcessosSetor;
    data::Query *m_sqlObjeto;
    data::Query *m_sqlContaObjeto;
    data::Query *m_sqlProcessosIds;
    data::Query *m_sqlProcessosObjeto;
};

} // namespace orvel::processo
