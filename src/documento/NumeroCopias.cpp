// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumeroCopias.h"

#include "ErrorHandler.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvel::documento {

// The dialog opens with 2 copies proposed. The box accepts 0 to 999, so a confirmed answer of 0 is
// possible, and the caller has to decide what it means.
TFormNumeroCopias::TFormNumeroCopias(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"FormNumeroCopias"_s);
    setWindowTitle(u"Número de Cópias"_s);

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_copias = new QSpinBox(this);
    m_copias->setObjectName(u"wwDBSpinEdit1"_s);
    m_copias->setRange(0, 999);
    m_copias->setSingleStep(1);
    m_copias->setValue(2);
    form->addRow(u"&Número de Cópias:"_s, m_copias);
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(u"&OK"_s, QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(u"BitBtn1"_s);
    m_ok->setDefault(true);
    m_cancelar = buttons->addButton(u"&Cancelar"_s, QDialogButtonBox::RejectRole);
    m_cancelar->setObjectName(u"BitBtn2"_s);
    layout->addWidget(buttons);

    framework::connectGuarded(m_ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    framework::connectGuarded(m_cancelar, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    m_copias->setFocus();
}

TFormNumeroCopias::~TFormNumeroCopias() = default;

int TFormNumeroCopias::numeroCopias() const
{
    // interpretText() first commits digits that were typed but not yet applied. If the clerk types
    // 5 and clicks OK at once, this returns 5 and not the 2 that was still stored.
    m_copias->interpretText();
    return m_copias->value();
}

void TFormNumeroCopias::BitBtn1Click()
{
    // The flag is set before accept() so that confirmado() is already true when exec() returns.
    // Cancel, Escape and closing the window all leave it false.
    m_confirmado = true;
    accept();
}

void TFormNumeroCopias::BitBtn2Click()
{
    reject();
}

} // namespace orvel::documento
