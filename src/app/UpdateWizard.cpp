// SPDX-License-Identifier: GPL-3.0-or-later
#include "UpdateWizard.h"

#include "AppInfo.h"
#include "Dialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <QWizardPage>

#include <stdexcept>
#include <vector>

namespace orvel::app {

namespace {

// The download page is complete only when every file has arrived.
class DownloadPage : public QWizardPage
{
public:
    // Guides the user through an update in pages whose order nextId decides. The version page runs
    // UpdateChecker::check when entered and ends the wizard unless a newer version is found; the
    // files page ends it when the control file lists none. The download page fetches the checked
    // files one at a time into a staging folder, each finished reply starting the next, and stays
    // incomplete until all have arrived. Only accept on the last page installs them, replacing the
    // program's files with a rollback on failure, and then starts the program again.
    explicit DownloadPage(const UpdateWizard *wizard)
        : m_wizard(wizard)
    {
    }
    // QWizard asks this to enable Next; it reads the wizard's flag, which downloadNext sets when
    // the queue runs out and startDownloads clears.
    bool isComplete() const override { return m_wizard->downloadComplete(); }
    // QWizard re-reads isComplete only after completeChanged, so changing the flag alone would
    // leave Next disabled.
    void refresh() { Q_EMIT completeChanged(); }

private:
    const UpdateWizard *m_wizard;
};

QLabel *wrapLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

// The install target is the folder of the running executable, fixed when the wizard is built.
UpdateWizard::UpdateWizard(const QUrl &controlFile, QWidget *parent)
    : QWizard(parent)
    , m_checker(controlFile)
    , m_programFolder(QCoreApplication::applicationDirPath())
{
    setObjectName(QStringLiteral("WebUpdateWizard"));
    setWindowTitle(AppInfo::titulo() + QStringLiteral(" - Atualização"));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    setOption(QWizard::NoBackButtonOnLastPage);
    setButtonText(QWizard::NextButton, QStringLiteral("Próximo"));
    setButtonText(QWizard::BackButton, QStringLiteral("< Voltar"));
    setButtonText(QWizard::CancelButton, QStringLiteral("Cancelar"));
    setButtonText(QWizard::FinishButton, QStringLiteral("Sair"));
    // By default the restart launches the same executable detached, with no arguments; accept
    // calls it only when it is set.
    m_restart = [] { QProcess::startDetached(QCoreApplication::applicationFilePath(), {}); };
    buildPages();
    resize(560, 400);
}

void UpdateWizard::buildPages()
{
    auto *inicio = new QWizardPage(this);
    inicio->setTitle(QStringLiteral("Atualização do %1").arg(AppInfo::titulo()));
    inicio->setButtonText(QWizard::NextButton, QStringLiteral("Iniciar"));
    inicio->setButtonText(QWizard::CancelButton, QStringLiteral("Sair"));
    (new QVBoxLayout(inicio))
        ->addWidget(
            wrapLabel(QStringLiteral("Clique iniciar para verificar se há novas atualizações..."), inicio));
    // Pages get explicit ids so nextId can end the wizard from the version and files pages.
    setPage(PaginaInicio, inicio);

    auto *versao = new QWizardPage(this);
    versao->setTitle(QStringLiteral("Nova versão encontrada"));
    auto *vl = new QVBoxLayout(versao);
    m_versaoAtual = new QLabel(versao);
    m_versaoAtual->setObjectName(QStringLiteral("lblVersaoAtual"));
    m_versaoNova = new QLabel(versao);
    m_versaoNova->setObjectName(QStringLiteral("lblNovaVersao"));
    m_situacao = wrapLabel(QString(), versao);
    m_situacao->setObjectName(QStringLiteral("lblSituacao"));
    vl->addWidget(m_versaoAtual);
    vl->addWidget(m_versaoNova);
    vl->addSpacing(12);
    vl->addWidget(m_situacao);
    vl->addStretch();
    setPage(PaginaVersao, versao);

    auto *novidades = new QWizardPage(this);
    novidades->setTitle(QStringLiteral("O que há de novo"));
    m_novidades = new QPlainTextEdit(novidades);
    m_novidades->setObjectName(QStringLiteral("txtNovidades"));
    m_novidades->setReadOnly(true);
    // The text view's context menu holds one action, which saves the text to a temporary file and
    // opens it with the desktop's handler for that file.
    m_novidades->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *notepad = new QAction(QStringLiteral("View in Notepad"), m_novidades);
    connect(notepad, &QAction::triggered, this, [this] { openInTextEditor(m_novidades->toPlainText()); });
    m_novidades->addAction(notepad);
    (new QVBoxLayout(novidades))->addWidget(m_novidades);
    setPage(PaginaNovidades, novidades);

    auto *arquivos = new QWizardPage(this);
    arquivos->setTitle(QStringLiteral("Componentes da aplicação disponíveis"));
    arquivos->setButtonText(QWizard::NextButton, QStringLiteral("Obter atualização"));
    auto *al = new QVBoxLayout(arquivos);
    m_arquivos = new QListWidget(arquivos);
    m_arquivos->setObjectName(QStringLiteral("lstArquivos"));
    m_semArquivos = wrapLabel(QStringLiteral("Nenhum arquivo encontrado para a atualização"), arquivos);
    al->addWidget(m_arquivos);
    al->addWidget(m_semArquivos);
    setPage(PaginaArquivos, arquivos);

    // This page's completeness follows the wizard's download flag rather than any field on the
    // page.
    auto *download = new DownloadPage(this);
    download->setTitle(QStringLiteral("Fazendo o download dos arquivos"));
    auto *dl = new QVBoxLayout(download);
    m_arquivoAtual = new QLabel(download);
    m_progressoArquivo = new QProgressBar(download);
    m_progressoArquivo->setObjectName(QStringLiteral("ProgressoArquivo"));
    m_progressoTotal = new QProgressBar(download);
    m_progressoTotal->setObjectName(QStringLiteral("ProgressoTotal"));
    m_falhaDownload = wrapLabel(QStringLiteral("Failed to download updates"), download);
    m_falhaDownload->setObjectName(QStringLiteral("lblFalha"));
    m_falhaDownload->setStyleSheet(QStringLiteral("color: #b71c1c; font-weight: bold"));
    // Both failure labels stay hidden until downloadFailed shows them; startDownloads hides them
    // again.
    m_falhaDownload->hide();
    m_falhaDetalhe = wrapLabel(QString(), download);
    m_falhaDetalhe->setObjectName(QStringLiteral("lblFalhaDetalhe"));
    m_falhaDetalhe->hide();
    dl->addWidget(m_arquivoAtual);
    dl->addWidget(new QLabel(QStringLiteral("Progresso do arquivo atual"), download));
    dl->addWidget(m_progressoArquivo);
    dl->addWidget(new QLabel(QStringLiteral("Progresso total"), download));
    dl->addWidget(m_progressoTotal);
    dl->addWidget(m_falhaDownload);
    dl->addWidget(m_falhaDetalhe);
    dl->addStretch();
    setPage(PaginaDownload, download);

    auto *concluida = new QWizardPage(this);
    concluida->setTitle(QStringLiteral("Atualização concluída..."));
    // On the last page the Finish button reads "Reiniciar", and accept installs the files and
    // restarts.
    concluida->setButtonText(QWizard::FinishButton, QStringLiteral("Reiniciar"));
    (new QVBoxLayout(concluida))
        ->addWidget(
            wrapLabel(QStringLiteral("Clique reiniciar para iniciar a aplicação atualizada."), concluida));
    concluida->setFinalPage(true);
    setPage(PaginaConcluida, concluida);
}

int UpdateWizard::nextId() const
{
    switch (currentId()) {
    case PaginaInicio: return PaginaVersao;
    // Returning -1 makes this the last page, so with no new version the wizard can only end,
    // through the Finish button labelled "Sair".
    case PaginaVersao: return m_result.newVersion() ? PaginaNovidades : -1;
    case PaginaNovidades: return PaginaArquivos;
    // The choice follows the control file's list, not the check boxes. With every box unchecked
    // the download page is still reached, its queue is empty, and downloadNext marks it complete
    // at once.
    case PaginaArquivos: return m_result.control.files.isEmpty() ? -1 : PaginaDownload;
    case PaginaDownload: return PaginaConcluida;
    default: return -1;
    }
}

// QWizard calls this each time a page is entered going forward, so going back and forth repeats
// the check and restarts the downloads.
void UpdateWizard::initializePage(int id)
{
    switch (id) {
    case PaginaVersao:
        // The check blocks for up to ten seconds with user input held; its result stays in
        // m_result for the later pages and for nextId.
        m_result = m_checker.check(10000);
        showCheckResult();
        break;
    case PaginaNovidades: m_novidades->setPlainText(m_result.control.whatsNew); break;
    // The list is rebuilt on each visit with every file checked, so any earlier unchecking is
    // lost.
    case PaginaArquivos: {
        m_arquivos->clear();
        for (const QString &f : m_result.control.files) {
            auto *item = new QListWidgetItem(f, m_arquivos);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
        m_semArquivos->setVisible(m_result.control.files.isEmpty());
        m_arquivos->setVisible(!m_result.control.files.isEmpty());
        break;
    }
    case PaginaDownload: startDownloads(); break;
    default: QWizard::initializePage(id);
    }
}

void UpdateWizard::showCheckResult()
{
    m_versaoAtual->setText(QStringLiteral("Versão atual: ") + UpdateChecker::runningVersion().toString());
    const bool found = m_result.newVersion();
    page(PaginaVersao)->setTitle(found ? QStringLiteral("Nova versão encontrada") : AppInfo::titulo());
    m_versaoNova->setVisible(found);
    if (found) {
        QString text = QStringLiteral("Nova versão: ") + m_result.control.versionText;
        // Example: version 2.6.0 dated 15/03/2025 at 10:30 shows "Nova versão: 2.6.0 de 15/03/2025
        // 10:30"; the time is shown only with a valid date.
        if (m_result.control.date.isValid())
            text += QStringLiteral(" de ") + m_result.control.date.toString(QStringLiteral("dd/MM/yyyy"))
                    + (m_result.control.time.isValid()
                           ? QStringLiteral(" ") + m_result.control.time.toString(QStringLiteral("HH:mm"))
                           : QString());
        m_versaoNova->setText(text);
    }
    switch (m_result.status) {
    case UpdateChecker::Status::NewVersion:
        m_situacao->setText(QStringLiteral("Nova versão disponível."));
        break;
    case UpdateChecker::Status::NoNewVersion:
        m_situacao->setText(QStringLiteral("Não há novas versões disponíveis."));
        break;
    case UpdateChecker::Status::NotFound:
        m_situacao->setText(QStringLiteral("Nenhuma atualização encontrada no servidor..."));
        break;
    case UpdateChecker::Status::Invalid:
        // For a control file refused over a file name, this shows the parser's refusal message.
        m_situacao->setText(m_result.control.error.isEmpty()
                                ? QStringLiteral("Nenhuma atualização encontrada no servidor...")
                                : m_result.control.error);
        break;
    case UpdateChecker::Status::Unreachable:
        m_situacao->setText(QStringLiteral("Não foi possível conectar ao servidor de atualização ou\n")
                            + QStringLiteral("o arquivo de controle não está disponível (") + m_result.error
                            + QStringLiteral(")."));
        break;
    }
    // Without a new version this page offers Finish, matching nextId returning -1.
    page(PaginaVersao)->setFinalPage(!found);
}

// Downloads are staged in a subfolder of the shared download folder, which is also where
// WUPDATE.LOG is written.
QString UpdateWizard::stagingFolder() const
{
    return QDir(UpdateChecker::downloadFolder()).filePath(QStringLiteral("atualizacao-orvel"));
}

void UpdateWizard::startDownloads()
{
    // Both lists are emptied so a repeated visit starts over; the queue takes the checked names in
    // list order.
    m_fila.clear();
    m_baixados.clear();
    for (int i = 0; i < m_arquivos->count(); ++i) {
        if (m_arquivos->item(i)->checkState() == Qt::Checked)
            m_fila << m_arquivos->item(i)->text();
    }
    m_totalArquivos = int(m_fila.size());
    m_downloadComplete = false;
    m_falhaDownload->hide();
    m_falhaDetalhe->hide();
    // A maximum of at least 1 keeps a run with no files from getting a 0..0 range, which
    // QProgressBar draws as a busy indicator.
    m_progressoTotal->setRange(0, qMax(1, m_totalArquivos));
    m_progressoTotal->setValue(0);
    QDir().mkpath(stagingFolder());
    UpdateChecker::log(QStringLiteral("baixando %1 arquivo(s)").arg(m_totalArquivos));
    downloadNext();
}

void UpdateWizard::downloadNext()
{
    auto *page = static_cast<DownloadPage *>(this->page(PaginaDownload));
    if (m_fila.isEmpty()) {
        m_downloadComplete = true;
        m_arquivoAtual->setText(QStringLiteral("Download concluído."));
        m_progressoTotal->setValue(m_progressoTotal->maximum());
        UpdateChecker::log(QStringLiteral("download concluído"));
        page->refresh();
        return;
    }
    const QString name = m_fila.takeFirst();
    m_arquivoAtual->setText(name);
    // A 0..0 range shows a busy bar until a progress report gives the file's total size.
    m_progressoArquivo->setRange(0, 0);
    QNetworkRequest request(m_checker.fileUrl(name));
    request.setHeader(QNetworkRequest::UserAgentHeader, UpdateChecker::clientName());
    // The request is aborted after 30 seconds without data, whatever the file size.
    request.setTransferTimeout(30000);
    m_reply = m_checker.network()->get(request);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 got, qint64 total) {
        // A total of 0 or -1 means the size is unknown and the bar stays busy; with 512 of 2048
        // bytes received it shows 25.
        if (total > 0) {
            m_progressoArquivo->setRange(0, 100);
            m_progressoArquivo->setValue(int(got * 100 / total));
        }
    });
    connect(m_reply, &QNetworkReply::finished, this, [this, name] {
        // m_reply is cleared first, and the reply is freed with deleteLater because it is still
        // emitting this signal.
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A reply with any status other than 200, such as 404, fails even when the network layer
        // reports no error.
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            downloadFailed(name + QStringLiteral(": ") + reply->errorString());
            return;
        }
        // QSaveFile writes to a temporary file and renames it only on commit, so a failed write
        // leaves no partial file under the name.
        QSaveFile out(QDir(stagingFolder()).filePath(name));
        QDir().mkpath(QFileInfo(out.fileName()).absolutePath());
        if (!out.open(QIODevice::WriteOnly) || out.write(reply->readAll()) < 0 || !out.commit()) {
            downloadFailed(name + QStringLiteral(": ") + out.errorString());
            return;
        }
        m_baixados << name;
        m_progressoArquivo->setRange(0, 100);
        m_progressoArquivo->setValue(100);
        m_progressoTotal->setValue(int(m_baixados.size()));
        UpdateChecker::log(QStringLiteral("baixado ") + name);
        // The next file starts from this handler, so the downloads run strictly one after another.
        downloadNext();
    });
}

// Clearing the queue stops the chain. m_downloadComplete stays false, so Next stays disabled and
// Cancel is the way out. Files already downloaded are left in the staging folder and nothing is
// installed.
void UpdateWizard::downloadFailed(const QString &error)
{
    m_fila.clear();
    m_falhaDownload->show();
    m_falhaDetalhe->setText(
        QStringLiteral("Não foi possível baixar %1. Nada foi instalado: o programa continua "
                       "na versão atual. Clique Cancelar para voltar ao logon.")
            .arg(error));
    m_falhaDetalhe->show();
    m_progressoArquivo->setRange(0, 100);
    m_progressoArquivo->setValue(0);
    UpdateChecker::log(QStringLiteral("Failed to download updates: ") + error);
}

// Each file goes in two steps: the old file is renamed to name.anterior and the new one copied in.
// Any failure undoes the steps already done and throws one error naming the cause and any file
// that could not be put back.
void UpdateWizard::installFiles(const QString &downloadDir, const QStringList &files,
                                const QString &programFolder)
{
    // The names come from the server: nothing outside the program's folder may be written.
    for (const QString &name : files) {
        // Every name is checked before any file is touched, so one refused name leaves the program
        // folder unchanged.
        if (!UpdateControlFile::isPlainFileName(name))
            throw std::runtime_error(UpdateControlFile::refusedNameMessage(name).toStdString());
    }
    struct Replaced
    {
        QString target;
        QString previous; ///< where the old file was moved; empty when there was none
    };
    std::vector<Replaced> replaced;
    try {
        for (const QString &name : files) {
            const QString source = QDir(downloadDir).filePath(name);
            const QString target = QDir(programFolder).filePath(name);
            // Example: the target orvel keeps its old copy as orvel.anterior; after a successful
            // install these copies stay in the program folder.
            const QString previous = target + QStringLiteral(".anterior");
            if (!QFileInfo(source).isFile())
                throw std::runtime_error(
                    QStringLiteral("o arquivo baixado \"%1\" não foi encontrado").arg(name).toStdString());
            // A file new to the folder gets read and write for its owner and read for group and
            // others; a replaced file keeps the old file's permissions.
            QFile::Permissions permissions =
                QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
            Replaced step{target, QString()};
            if (QFileInfo::exists(target)) {
                permissions = QFile::permissions(target);
                // An .anterior left by an earlier update is removed first, because QFile::rename
                // does not overwrite an existing file.
                QFile::remove(previous);
                // A running program may be renamed but not overwritten on every platform.
                if (!QFile::rename(target, previous))
                    throw std::runtime_error(
                        QStringLiteral("não foi possível substituir \"%1\"").arg(target).toStdString());
                step.previous = previous;
            }
            // The step is recorded before the copy, so a failed or partial copy is also removed
            // and the old file put back.
            replaced.push_back(step);
            if (!QFile::copy(source, target))
                throw std::runtime_error(
                    QStringLiteral("não foi possível gravar \"%1\"").arg(target).toStdString());
            // Owner write is added so a later update can replace this file.
            QFile::setPermissions(target, permissions | QFile::WriteOwner);
        }
    } catch (const std::exception &e) {
        // Put the program back as it was, newest step first.
        QStringList notRestored;
        // A step with no previous file is only removed; when renaming a previous file back fails,
        // that target is listed in the message.
        for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
            QFile::remove(it->target);
            if (!it->previous.isEmpty() && !QFile::rename(it->previous, it->target))
                notRestored << it->target;
        }
        QString message = QString::fromUtf8(e.what());
        if (!notRestored.isEmpty())
            message +=
                QStringLiteral("; não foi possível restaurar: ") + notRestored.join(QStringLiteral(", "));
        // The error is rethrown after the rollback, so the caller sees one exception for the whole
        // install.
        throw std::runtime_error(message.toStdString());
    }
}

void UpdateWizard::accept()
{
    // Installing happens only when Finish is pressed on the last page after a complete download;
    // Finish on the version page just closes the wizard.
    if (currentId() == PaginaConcluida && m_downloadComplete) {
        try {
            installFiles(stagingFolder(), m_baixados, m_programFolder);
        } catch (const std::exception &e) {
            const QString error = QString::fromUtf8(e.what());
            UpdateChecker::log(QStringLiteral("a instalação da atualização falhou: ") + error);
            framework::Dialogs::instance().message(
                QStringLiteral("A atualização falhou (%1). Os arquivos do programa foram mantidos como "
                               "estavam; o programa continua na versão atual.")
                    .arg(error),
                framework::Dialogs::applicationTitle(), framework::Dialogs::Icon::Error);
            // reject rather than accept, so a failed install ends the wizard without the restart.
            QWizard::reject();
            return;
        }
        UpdateChecker::log(QStringLiteral("arquivos instalados; reiniciando"));
        m_restarted = true;
        if (m_restart)
            m_restart();
    }
    QWizard::accept();
}

void UpdateWizard::openInTextEditor(const QString &text)
{
    QTemporaryFile file(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                            .filePath(QStringLiteral("orvel-novidades-XXXXXX.txt")));
    // Auto-removal is off so the file still exists after this function returns and the opened
    // editor can read it; the XXXXXX becomes a unique part of the name.
    file.setAutoRemove(false);
    if (!file.open())
        return;
    file.write(text.toUtf8());
    file.close();
    QDesktopServices::openUrl(QUrl::fromLocalFile(file.fileName()));
}

} // namespace orvel::app
