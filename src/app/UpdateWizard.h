// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UpdateChecker.h"

#include <QWizard>

#include <functional>

class QLabel;
class QListWidget;
class QNetworkReply;
class QPlainTextEdit;
class QProgressBar;

namespace orvel::app {

/// The update wizard: checks the server again, shows the new version, what is new and the files,
/// downloads them into the download folder and, on "Reiniciar", puts them in place of the
/// program's files and starts the program again.
class UpdateWizard : public QWizard
{
    Q_OBJECT

public:
    enum PageId {
        PaginaInicio,
        PaginaVersao,
        PaginaNovidades,
        PaginaArquivos,
        PaginaDownload,
        PaginaConcluida
    };

    explicit UpdateWizard(const QUrl &controlFile, QWidget *parent = nullptr);

    /// Folder whose files the update replaces (default: the program's folder).
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }
    /// What "Reiniciar" does after the files are in place (default: start this program again).
    void setRestartHandler(std::function<void()> handler) { m_restart = std::move(handler); }
    /// True once the new files were put in place and the program restarted.
    bool restarted() const { return m_restarted; }
    /// True while every selected file has been downloaded.
    bool downloadComplete() const { return m_downloadComplete; }
    const UpdateChecker::Result &checkResult() const { return m_result; }

    int nextId() const override;
    void initializePage(int id) override;
    void accept() override;

    /// Puts the downloaded files in place of the program's (the old ones are kept as
    /// "<name>.anterior"). Names must be plain file names. When a file cannot be replaced, every
    /// file already replaced is put back as it was and std::runtime_error tells what failed.
    static void installFiles(const QString &downloadDir, const QStringList &files,
                             const QString &programFolder);

private:
    void buildPages();
    void showCheckResult();
    void startDownloads();
    void downloadNext();
    void downloadFailed(const QString &error);
    QString stagingFolder() const;
    void openInTextEditor(const QString &text);

    UpdateChecker m_checker;
    UpdateChecker::Result m_result;
    QString m_programFolder;
    std::function<void()> m_restart;
    bool m_restarted = false;
    bool m_downloadComplete = false;

    QLabel *m_versaoAtual = nullptr;
    QLabel *m_versaoNova = nullptr;
    QLabel *m_situacao = nullptr;
    QPlainTextEdit *m_novidades = nullptr;
    QListWidget *m_arquivos = nullptr;
    QLabel *m_semArquivos = nullptr;
    QLabel *m_arquivoAtual = nullptr;
    QLabel *m_falhaDownload = nullptr;
    QLabel *m_falhaDetalhe = nullptr;
    QProgressBar *m_progressoArquivo = nullptr;
    QProgressBar *m_progressoTotal = nullptr;
    QStringList m_fila;
    QStringList m_baixados;
    int m_totalArquivos = 0;
    QNetworkReply *m_reply = nullptr;
};

} // namespace orvel::app
