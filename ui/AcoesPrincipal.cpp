#include "ui/AcoesPrincipal.h"

#include <QAction>

#include "ui/Figuras.h"

namespace tessivar::ui {

namespace {

// A caption without its accelerator marks, as the tool bar shows it (dots kept).
QString SemAcelerador(QString legenda) {
    return legenda.remove(QLatin1Char('&'));
}

QAction* Acao(QObject* dono, const char* nome, const QString& legenda, int figura16) {
    auto* a = new QAction(IconeLista16(figura16), legenda, dono);
    a->setObjectName(QString::fromLatin1(nome));
    a->setIconText(SemAcelerador(legenda));
    return a;
}

}  // namespace

std::vector<QAction*> AcoesPrincipal::Todas() const {
    return {actCopiarPara,       actRenomear,         actExcluir,
            actNovaPasta,        actNovoArquivo,      actSair,
            actMontarHD,         actDesmontarHD,      actFormatarHD,
            actNovaParticao,     actRemoverParticao,  actFormatarParticao,
            actRenomearParticao, actCriaNovaParticao, actVerificarDisco};
}

AcoesPrincipal CriarAcoes(QObject* dono) {
    AcoesPrincipal a{};
    a.actCopiarPara = Acao(dono, "actCopiarPara", QStringLiteral("Copiar para..."), 7);
    a.actRenomear = Acao(dono, "actRenomear", QStringLiteral("Renomear"), 6);
    a.actExcluir = Acao(dono, "actExcluir", QStringLiteral("Excluir"), 5);
    a.actNovaPasta = Acao(dono, "actNovaPasta", QStringLiteral("Criar nova pasta"), 4);
    a.actNovoArquivo = Acao(dono, "actNovoArquivo", QStringLiteral("Adicionar arquivo"), 9);
    a.actSair = Acao(dono, "actSair", QStringLiteral("Sair"), 8);
    a.actMontarHD = Acao(dono, "actMontarHD", QStringLiteral("&Montar"), 13);
    a.actDesmontarHD = Acao(dono, "actDesmontarHD", QStringLiteral("Desmontar"), 14);
    a.actFormatarHD = Acao(dono, "actFormatarHD", QStringLiteral("Formatar"), 11);
    a.actNovaParticao = Acao(dono, "actNovaParticao", QStringLiteral("Criar nova"), 11);
    a.actRemoverParticao = Acao(dono, "actRemoverParticao", QStringLiteral("Remover"), 10);
    a.actFormatarParticao = Acao(dono, "actFormatarParticao", QStringLiteral("Formatar"), 11);
    a.actRenomearParticao = Acao(dono, "actRenomearParticao", QStringLiteral("Re&nomear"), 6);
    a.actCriaNovaParticao = Acao(dono, "actCriaNovaParticao", QStringLiteral("&Criar nova"), 12);
    a.actVerificarDisco = Acao(dono, "actVerificarDisco", QStringLiteral("Verificar disco"), 15);
    a.actNovaParticao->setEnabled(false);  // it has no command
    return a;
}

}  // namespace tessivar::ui
