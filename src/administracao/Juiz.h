// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BasicoAdministracao.h"

namespace orvel::framework {
class DataEdit;
}

namespace orvel::administracao {

/// The judge catalogue: judges are added, renamed and deleted; it has no printed list. A judge
/// that a process movement names is not deleted: the history would lose the judge's name.
class TFormJuiz : public framework::TFormBasicoAdministracao
{
    Q_OBJECT

public:
    TFormJuiz(QWidget *parent, framework::Sessao &s);

    /// Said instead of deleting a judge that movements name.
    static QString juizEmUsoMessage();

    void ApagarClick() override;

private:
    bool juizEmUso() const;

    framework::DataEdit *m_intjuizid;
};

} // namespace orvel::administracao
