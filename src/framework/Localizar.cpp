// SPDX-License-Identifier: GPL-3.0-or-later
#include "Localizar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orvel::framework {

TFormLocalizar::TFormLocalizar(QWidget *parent)
    : QDialog(parent)
    , m_texto(new QLineEdit(this))
    , m_localizar(new QPushButton(QStringLiteral("&Localizar"), this))
    , m_fechar(new QPushButton(QStringLiteral("&Fechar"), this))
{
    // The dialog and its controls get fixed object names so they can be looked up by name.
    setObjectName(QStringLiteral("FormLocalizar"));
    setWindowTitle(QStringLiteral("Localizar"));
    m_texto->setObjectName(QStringLiteral("Texto"));
    m_localizar->setObjectName(QStringLiteral("SpeedButton1"));
    m_localizar->setIcon(QIcon::fromTheme(QStringLiteral("edit-find"),
                                          style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    m_fechar->setObjectName(QStringLiteral("Fechar"));
    m_fechar->setIcon(QIcon::fromTheme(QStringLiteral("window-close"),
                                       style()->standardIcon(QStyle::SP_DialogCloseButton)));
    // Enter searches (the default button); Escape closes (QDialog's reject).
    m_localizar->setDefault(true);
    // Without this, Fechar would become the default button while it has focus, and Enter would
    // then close the dialog instead of searching.
    m_fechar->setAutoDefault(false);

    auto *label = new QLabel(QStringLiteral("Procurar por:"), this);
    label->setBuddy(m_texto);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_texto);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_localizar);
    buttons->addWidget(m_fechar);
    layout->addLayout(buttons);
    m_texto->setMinimumWidth(320);

    connect(m_localizar, &QPushButton::clicked, this, &TFormLocalizar::SpeedButton1Click);
    connect(m_fechar, &QPushButton::clicked, this, &TFormLocalizar::FecharClick);
}

QString TFormLocalizar::text() const
{
    return m_texto->text();
}

void TFormLocalizar::SpeedButton1Click()
{
    // An empty text becomes one blank, so after accept the caller always receives a non-empty
    // search text.
    if (m_texto->text().isEmpty())
        m_texto->setText(QStringLiteral(" "));
    m_search = true;
    // The flag is set before accept() ends exec() with Accepted, so the caller sees both together.
    accept();
}

void TFormLocalizar::FecharClick()
{
    m_search = false;
    // Escape goes through QDialog's reject directly and does not call this handler, so only this
    // button clears the flag.
    reject();
}

} // namespace orvel::framework
