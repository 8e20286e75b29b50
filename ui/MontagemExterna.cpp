/*
 * Runs the command line program as a child process that mounts one partition as a folder, and
 * watches over its life. PastaDeMontagem supplies the folder and ProgramaDeMontagem the program;
 * Iniciar starts the process and returns an object only once the folder is mounted. From then on
 * the mount ends either by itself, reported through AoTerminar and Terminou, or by Encerrar, which
 * sends no signal. In both cases the folder is removed if it is empty.
 */
#include "ui/MontagemExterna.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessivar::ui {

namespace {

// A partition's name as one folder name: no separator, no control byte, never "." or "..".
QString NomeDePasta(const std::string& particao) {
    QString nome = QFile::decodeName(particao.c_str());
    // The sign goes first, so that the tests below see what is left: "+a/b" becomes "a_b", and
    // "+.." becomes ".." and then "particao".
    if (nome.startsWith(QLatin1Char('+'))) nome.remove(0, 1);
    for (QChar& c : nome)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20) c = QLatin1Char('_');
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        nome = QStringLiteral("particao");
    return nome;
}

}  // namespace

// Compares the device numbers of the folder and of its parent. If either cannot be read the answer
// is false, the same as for a folder with nothing mounted.
bool EstaMontada(const QString& pasta) {
    struct stat eu = {};
    struct stat pai = {};
    const QByteArray caminho = QFile::encodeName(pasta);
    return ::stat(caminho.constData(), &eu) == 0 && ::stat((caminho + "/..").constData(), &pai) == 0 &&
           eu.st_dev != pai.st_dev;
}

MontagemExterna::MontagemExterna(std::string disco, std::string particao, QString ponto)
    : disco_(std::move(disco)), particao_(std::move(particao)), ponto_(std::move(ponto)) {}

MontagemExterna::~MontagemExterna() {
    Encerrar();
}

// Blocks the calling thread, up to 5 s for the program to start and up to 15 s for the mount. Each
// null return destroys the object, and so stops the process and removes the empty folder.
std::unique_ptr<MontagemExterna> MontagemExterna::Iniciar(const QString& cli, const std::string& disco,
                                                          const std::string& particao, const QString& ponto,
                                                          QString& erro) {
    std::unique_ptr<MontagemExterna> m(new MontagemExterna(disco, particao, ponto));
    QProcess& p = m->processo_;
    p.setProgram(cli);
    // Arguments go to the program as they are, never through a shell; after "--" none is an option.
    p.setArguments({QStringLiteral("mount"), QStringLiteral("-f"), QStringLiteral("--"),
                    QFile::decodeName(disco.c_str()), ponto, QFile::decodeName(particao.c_str())});
    // Standard output is thrown away; standard error stays piped, because it is the text of the
    // error messages.
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(5000)) {
        erro = QCoreApplication::translate("tessivar::ui::MontagemExterna", "%1 não pôde ser executado: %2")
                   .arg(cli, p.errorString());
        return nullptr;
    }
    const QDeadlineTimer prazo(15000);
    while (!prazo.hasExpired()) {
        if (EstaMontada(ponto)) {
            // Connected only now, so a mount that fails earlier is reported by the null return and
            // not by Terminou as well.
            connect(&p, &QProcess::finished, m.get(), &MontagemExterna::AoTerminar);
            return m;
        }
        // Also sets the pace of the loop: a wait of up to 50 ms between looks at the folder, about
        // 300 looks in 15 s.
        if (p.waitForFinished(50)) {
            erro = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
            return nullptr;
        }
    }
    erro = QCoreApplication::translate("tessivar::ui::MontagemExterna",
                                       "A montagem em %1 não ficou pronta a tempo.")
               .arg(ponto);
    return nullptr;  // the destructor ends it
}

void MontagemExterna::AoTerminar(int status, QProcess::ExitStatus) {
    // waitForFinished in Encerrar emits finished too; an end that was asked for must not be
    // reported as one that came by itself.
    if (encerrando_) return;
    QDir().rmdir(ponto_);
    Q_EMIT Terminou(status, QString::fromLocal8Bit(processo_.readAllStandardError()).trimmed());
}

void MontagemExterna::Encerrar() {
    // Must be set before the process is told to end. It is never cleared, so an object serves one
    // mount; a second call finds the process stopped and does no harm.
    encerrando_ = true;
    if (processo_.state() != QProcess::NotRunning) {
        processo_.terminate();
        if (!processo_.waitForFinished(30000)) {
            processo_.kill();
            processo_.waitForFinished();
        }
    }
    // Only the empty folder made for the mount; never anything in it.
    if (!EstaMontada(ponto_)) QDir().rmdir(ponto_);
}

QString PastaDeMontagem(const std::string& particao) {
    const QString base =
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/tessivar");
    if (!QDir().mkpath(base)) return {};
    const QString nome = NomeDePasta(particao);
    // Tries up to 99 names: "jogos", then "jogos-2", up to "jogos-99".
    for (int n = 1; n < 100; ++n) {
        const QString pasta =
            base + QLatin1Char('/') + (n == 1 ? nome : QStringLiteral("%1-%2").arg(nome).arg(n));
        const QFileInfo info(pasta);
        if (!info.exists()) {
            // The name may be taken between the test and the creation; the next one is then tried.
            if (QDir().mkdir(pasta)) return pasta;
            continue;
        }
        // A folder left empty by an earlier mount is taken again; one that holds something, or
        // where something is mounted, is not.
        if (info.isDir() && !EstaMontada(pasta) &&
            QDir(pasta).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            return pasta;
    }
    return {};
}

// Looks beside the running program first, so that the two match even when another copy is on PATH.
// Empty when none is found.
QString ProgramaDeMontagem() {
    const QString aqui = QCoreApplication::applicationDirPath();
    for (const QString& candidato :
         {aqui + QStringLiteral("/tessivar-cli"), aqui + QStringLiteral("/../cli/tessivar-cli")})
        if (QFileInfo(candidato).isExecutable()) return QFileInfo(candidato).canonicalFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("tessivar-cli"));
}

}  // namespace tessivar::ui
