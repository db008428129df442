// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Stand-ins the registration windows reach through the command registry: the registration
// chooser, answering what a test tells it, and the dispatch window, which only shows the process
// id it was given in its `intProcessoId` field.

#include "CommandRegistry.h"

#include <QDialog>
#include <QLineEdit>

namespace orvel::test {

struct EscolhaProgramada
{
    qlonglong id = -1;    ///< the id the chooser returns (negative: nothing chosen)
    bool fechado = false; ///< closed with its "&Fechar"
    int aberturas = 0;    ///< how many times it was opened
};

inline EscolhaProgramada &escolhaProgramada()
{
    static EscolhaProgramada escolha;
    return escolha;
}

inline const QString ChooserCadastro = QStringLiteral("TFormEscolherCadastroProcesso");
inline const QString ComandoMovimentar = QStringLiteral("MovimentarProcesso1");

/// Registers the stand-ins (the registry keeps the last registration of a name).
inline void registraFalsos()
{
    auto &registro = framework::CommandRegistry::instance();
    registro.registerChooser(ChooserCadastro, [](QWidget *parent, framework::Sessao &) {
        auto *janela = new QDialog(parent);
        janela->setObjectName(QStringLiteral("EscolherCadastroFalso"));
        janela->setWindowTitle(QStringLiteral("Escolher Processo"));
        ++escolhaProgramada().aberturas;
        return framework::Chooser{std::unique_ptr<QDialog>(janela), [] { return escolhaProgramada().id; },
                                  [] { return escolhaProgramada().fechado; }};
    });
    registro.registerWindow(ComandoMovimentar, [](QWidget *parent, framework::Sessao &) -> QDialog * {
        auto *janela = new QDialog(parent);
        janela->setObjectName(QStringLiteral("MovimentarFalso"));
        janela->setWindowTitle(QStringLiteral("Movimentar Processo"));
        auto *id = new QLineEdit(janela);
        id->setObjectName(QStringLiteral("intProcessoId"));
        return janela;
    });
}

/// The id the dispatch stand-in was shown with.
inline QString idMovimentado(QDialog *janela)
{
    auto *id = janela->findChild<QLineEdit *>(QStringLiteral("intProcessoId"));
    return id ? id->text() : QString();
}

} // namespace orvel::test
