/*
 * Takes the program from its command line to the event loop. Iniciar installs the language, has
 * LerArgumentos parse the arguments and hands them to Executar, which shows the splash, builds the
 * main window and runs the loop. A screenshot folder among the arguments switches Executar from
 * normal use to taking pictures.
 */
#include "ui/Programa.h"

#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include "Versao.h"
#include "ui/Capturas.h"
#include "ui/Idiomas.h"
#include "ui/TAplicacao.h"
#include "ui/TfrmPrincipal.h"
#include "ui/TfrmSplash.h"

namespace tessivar::ui {

namespace {
struct Programa {
    Q_DECLARE_TR_FUNCTIONS(Programa)
};
}  // namespace

Argumentos LerArgumentos(const QStringList& argumentos) {
    QCommandLineParser leitor;
    leitor.setApplicationDescription(Programa::tr("Tessivar: discos de PlayStation 2 (APA/PFS)"));
    leitor.addHelpOption();
    leitor.addVersionOption();
    leitor.addPositionalArgument(QStringLiteral("DISK"), Programa::tr("Imagem ou dispositivo a montar"),
                                 QStringLiteral("[DISK]"));
    // Declared so that the parser accepts it and lists it in the help; its value is not read here,
    // since InstalarIdiomaInicial has already dealt with it.
    leitor.addOption(QCommandLineOption(QStringLiteral("lang"),
                                        Programa::tr("Idioma da janela: pt (português) ou en (inglês)"),
                                        QStringLiteral("pt|en")));
    QCommandLineOption capturas(QStringLiteral("screenshot"), QString(), QStringLiteral("OUTDIR"));
    capturas.setFlags(QCommandLineOption::HiddenFromHelp);
    leitor.addOption(capturas);
    // Does not return for --help, --version or an unknown option: Qt prints its text and ends the
    // program.
    leitor.process(argumentos);
    Argumentos a;
    // Only the first path counts; further ones are ignored.
    if (!leitor.positionalArguments().isEmpty())
        a.disco = QFile::encodeName(leitor.positionalArguments().first()).toStdString();
    a.pastaCapturas = leitor.value(capturas);
    return a;
}

int Iniciar(TAplicacao& aplicacao, const QStringList& argumentos) {
    // Comes before the parsing because the help texts are translated while the options are
    // declared. A bad language ends the program with status 2.
    if (const std::optional<QString> errado = InstalarIdiomaInicial(argumentos)) {
        std::fputs(
            qPrintable(Programa::tr("tessivar: idioma desconhecido para --lang: \"%1\" (use pt ou en)\n")
                           .arg(*errado)),
            stderr);
        return 2;
    }
    return Executar(aplicacao, LerArgumentos(argumentos));
}

int Executar(TAplicacao& aplicacao, const Argumentos& argumentos) {
    DefinirTituloAplicacao(QStringLiteral(":: Tessivar"));
    {
        // The block destroys the splash before the main window is built.
        TfrmSplash splash;
        if (!argumentos.pastaCapturas.isEmpty()) CapturarSplash(splash, argumentos.pastaCapturas);
        splash.exec();
        // Without agreement the program ends with status 0 and no main window is made.
        if (!splash.Concordou()) return 0;
    }
    OpcoesPrincipal opcoes{{}, argumentos.disco};
    // The pictures show the progress dialog in the middle of a copy: it repaints at every step.
    if (!argumentos.pastaCapturas.isEmpty()) opcoes.ritmo = Ritmo::Continuo;
    // Takes the options in its constructor, so the pace has to be chosen above.
    TfrmPrincipal principal(opcoes);
    if (!argumentos.pastaCapturas.isEmpty()) {
        CapturarPrincipal(principal, argumentos.pastaCapturas);
    } else {
        principal.showMaximized();
        // The disk of the command line is mounted from the event loop, so that an error it
        // raises reaches the general error handler.
        if (!argumentos.disco.empty()) QTimer::singleShot(0, &principal, &TfrmPrincipal::actMontarHDExecute);
    }
    return aplicacao.exec();
}

}  // namespace tessivar::ui
