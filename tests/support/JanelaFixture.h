// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared set-up of the window tests: throwaway copies of the demo databases, the session
// as the program's login for a chosen demo user and sector, the personnel directory as its
// reader, a second session (another workstation), scripted dialogs, a recording error sink and a
// session log of its own.

#include "Connection.h"
#include "Dialogs.h"
#include "ErrorHandler.h"
#include "PgDirectory.h"
#include "Session.h"
#include "SessionLog.h"
#include "TestDatabase.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace orvel::test {

class JanelaFixture
{
public:
    explicit JanelaFixture(const QString &name)
        : m_db(name)
    {
        admin = std::make_unique<data::Connection>(m_db.superuser());
        admin->open();
        session = std::make_unique<data::Connection>(m_db.session());
        session->open();
        other = std::make_unique<data::Connection>(m_db.session());
        other->open();
        directory = std::make_unique<data::PgDirectory>(m_db.directory());
        directory->open();
        sessao.conexao = session.get();
        sessao.adoConexao = directory.get();
        sessao.dtainstalacao = QDate::currentDate();
        data::SessionLog::setPath(m_logDir.filePath(QStringLiteral("Log.txt")));
        logon(1002, 1344);
    }

    /// Acts as a demo user working in a sector (1002/1344 protocol division, 1003/1400,
    /// 1004/1356, 1001 administrator).
    void logon(qlonglong matricula, int setor, const QString &nomeSetor = {})
    {
        sessao.intmatriculaid = matricula;
        sessao.intunidadetrabalhoid = setor;
        sessao.strunidadetrabalho = nomeSetor;
    }

    /// A fresh script of dialogs, a fresh error record and an empty session log.
    void reset()
    {
        dialogs = std::make_unique<framework::ScriptedDialogs>();
        errors.clear();
        framework::ErrorHandler::setSink([this](const QString &object, const QString &message) {
            errors.append(object + QStringLiteral(": ") + message);
        });
        QFile::remove(data::SessionLog::path());
    }

    void finish()
    {
        framework::ErrorHandler::setSink({});
        dialogs.reset();
    }

    QVariant scalar(const QString &sql, const data::Params &params = {})
    {
        return admin->scalar(sql, params);
    }
    data::Result rows(const QString &sql, const data::Params &params = {})
    {
        return admin->exec(sql, params);
    }

    TestDatabase &database() { return m_db; }

private:
    TestDatabase m_db; // first made, last dropped: the connections below close before it goes
    QTemporaryDir m_logDir;

public:
    std::unique_ptr<data::Connection> admin;   ///< superuser, for set-up and inspection
    std::unique_ptr<data::Connection> session; ///< the program's login, the window's connection
    std::unique_ptr<data::Connection> other;   ///< the program's login on another workstation
    std::unique_ptr<data::PgDirectory> directory;
    framework::Sessao sessao;
    std::unique_ptr<framework::ScriptedDialogs> dialogs;
    QStringList errors;
};

} // namespace orvel::test
