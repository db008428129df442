// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConnectionSettings.h"

#include <QSettings>

namespace orvel::data {

std::unique_ptr<QSettings> ConnectionSettings::openStore()
{
#ifdef Q_OS_WIN
    // On Windows the values live in the registry under a machine-wide key, so writing there can be
    // refused, which save() checks with isWritable().
    return std::make_unique<QSettings>(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Tavrel\\Perivo"),
                                       QSettings::NativeFormat);
#else
    // Elsewhere, an ORVEL_SETTINGS environment variable naming an INI file replaces the per-user
    // file.
    const QString file = qEnvironmentVariable("ORVEL_SETTINGS");
    if (!file.isEmpty())
        return std::make_unique<QSettings>(file, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel"),
                                       QStringLiteral("Perivo"));
#endif
}

bool ConnectionSettings::needsQuestions() const
{
    // Any of the four names being empty means the connection must be asked for again; the ports
    // are not checked.
    return database.isEmpty() || databaseSql.isEmpty() || servidor.isEmpty() || servidorSql.isEmpty();
}

bool ConnectionSettings::applyLumbraRule()
{
    // Only that one database name is renamed, in any letter case. True tells the caller that
    // databaseSql changed.
    if (databaseSql.compare(QStringLiteral("LumbraSG"), Qt::CaseInsensitive) != 0)
        return false;
    databaseSql = QStringLiteral("DBA_COMUM");
    return true;
}

bool ConnectionSettings::usesSqlServerDirectory() const
{
    return tipoDiretorio.compare(QStringLiteral("sqlserver"), Qt::CaseInsensitive) == 0;
}

ConnectionSettings ConnectionSettings::load()
{
    const auto store = openStore();
    ConnectionSettings s;
    s.servidor = store->value(QStringLiteral("Servidor")).toString();
    s.servidorSql = store->value(QStringLiteral("ServidorSQL")).toString();
    s.database = store->value(QStringLiteral("Database")).toString();
    s.databaseSql = store->value(QStringLiteral("DatabaseSQL")).toString();
    s.porta = store->value(QStringLiteral("Porta")).toString();
    s.pathAtualizacao = store->value(QStringLiteral("PathAtualizacao")).toString();
    // A missing TipoDiretorio reads as "postgres", so usesSqlServerDirectory() is false unless the
    // store says otherwise.
    s.tipoDiretorio = store->value(QStringLiteral("TipoDiretorio"), QStringLiteral("postgres")).toString();
    s.portaSql = store->value(QStringLiteral("PortaSQL")).toString();
    s.servidorQuorim = store->value(QStringLiteral("ServidorQuorim")).toString();
    s.portaQuorim = store->value(QStringLiteral("PortaQuorim")).toString();
    s.senhaPrograma = store->value(QStringLiteral("SenhaPrograma")).toString();
    return s;
}

bool ConnectionSettings::save() const
{
    const auto store = openStore();
    // When the store is read-only, nothing is written and false is returned.
    if (!store->isWritable())
        return false;
    // Only these six keys are written; the other keys read by load() stay in the store as they
    // were.
    store->setValue(QStringLiteral("Database"), database);
    store->setValue(QStringLiteral("DatabaseSQL"), databaseSql);
    store->setValue(QStringLiteral("Servidor"), servidor);
    store->setValue(QStringLiteral("ServidorSQL"), servidorSql);
    store->setValue(QStringLiteral("Porta"), porta);
    store->setValue(QStringLiteral("PathAtualizacao"), pathAtualizacao);
    // sync() writes now, so status() can report a write error before returning.
    store->sync();
    return store->status() == QSettings::NoError;
}

bool ConnectionSettings::saveDatabaseSql() const
{
    const auto store = openStore();
    if (!store->isWritable())
        return false;
    // Only DatabaseSQL is written here, leaving every other key untouched.
    store->setValue(QStringLiteral("DatabaseSQL"), databaseSql);
    store->sync();
    return store->status() == QSettings::NoError;
}

} // namespace orvel::data
