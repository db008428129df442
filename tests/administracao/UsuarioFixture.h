// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared set-up of the user and password window tests: throwaway copies of the demo databases,
// the session as the program's login, the personnel directory as its reader, scripted dialogs,
// a recording error sink and a session log of its own.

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

class UsuarioFixture
{
public:
    explicit UsuarioFixture(const QString &name)
        : m_db(name)
    {
        admin = std::make_unique<data::Connection>(m_db.superuser());
        admin->open();
        directoryAdmin = std::make_unique<data::Connection>(m_db.superuser(TestDatabase::Kind::Directory));
        directoryAdmin->open();
        session = std::make_unique<data::Connection>(m_db.session());
        session->open();
        directory = std::make_unique<data::PgDirectory>(m_db.directory());
        directory->open();
        sessao.conexao = session.get();
        sessao.adoConexao = directory.get();
        data::SessionLog::setPath(m_logDir.filePath(QStringLiteral("Log.txt")));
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

    /// The session log's lines.
    QStringList logLines() const
    {
        QFile f(data::SessionLog::path());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    /// A connection as a login that may create and drop roles (the cluster's superuser).
    data::ConnectionParams superuser() const { return m_db.superuser(); }

private:
    TestDatabase m_db; // first made, last dropped: the connections below close before it goes
    QTemporaryDir m_logDir;

public:
    std::unique_ptr<data::Connection> admin;
    std::unique_ptr<data::Connection> directoryAdmin;
    std::unique_ptr<data::Connection> session;
    std::unique_ptr<data::PgDirectory> directory;
    framework::Sessao sessao;
    std::unique_ptr<framework::ScriptedDialogs> dialogs;
    QStringList errors;
};

} // namespace orvel::test
