/*
 * Turns a core failure into the three strings a message box shows: what failed, what to do, and
 * the technical cause. Explicar is the way in: it has the core word the failure, takes the advice
 * from OQueFazer by the failure's class, and then words the failure again without its cause to
 * find where the cause begins in the text. Nothing is kept between calls.
 */
#include "ui/ExplicacaoFalha.h"

#include <QCoreApplication>

#include "texto/TextosFalha.h"
#include "ui/Textos.h"

namespace tessivar::ui {

namespace {
// Exists to give tr() the translation context "Explicacao" inside free functions; translation
// files look the texts up under that name.
struct Explicacao {
    Q_DECLARE_TR_FUNCTIONS(Explicacao)
};
}  // namespace

QString OQueFazer(Classe classe) {
    switch (classe) {
        case Classe::SemEspaco:
            return Explicacao::tr(
                "Libere espaço excluindo arquivos dessa partição, ou copie menos de cada vez.");
        case Classe::NomeExistente:
            return Explicacao::tr("Escolha outro nome, ou exclua ou renomeie o que já tem esse nome.");
        case Classe::NomeInvalido:
            return Explicacao::tr(
                "Escolha um nome de até 255 bytes, sem \"/\", que não seja \".\" nem \"..\".");
        case Classe::NaoEncontrado:
            return Explicacao::tr("O disco pode ter mudado: atualize a janela (F5) para vê-lo como está.");
        case Classe::Dispositivo:
            return Explicacao::tr(
                "Confira o cabo do disco, o espaço livre do PC ou o arquivo de imagem e tente "
                "de novo.");
        case Classe::Danificado:
            return Explicacao::tr(
                "Use Ferramentas > Verificar disco para ver o que está errado, antes de gravar "
                "qualquer coisa nele.");
        case Classe::SemPermissao:
            return Explicacao::tr("Abra o disco de novo e dê a permissão que o sistema pedir.");
        case Classe::DiarioPendente:
            return Explicacao::tr("Feche o disco e abra-o de novo: a mudança é completada ao abri-lo.");
        // These classes have no advice: the empty string returned below becomes an empty `fazer`.
        case Classe::Geral:
        case Classe::Cancelado:
        case Classe::SomenteLeitura:
        case Classe::Recusado:
            break;
    }
    return {};
}

// The cause comes apart when the text ends with it (": cause"); a text that names its cause in
// the middle of a sentence stays whole.
ExplicacaoFalha Explicar(const Falha& f) {
    ExplicacaoFalha e{TextoNucleo(TextoDaFalha(f)), OQueFazer(f.ClasseDaFalha()), {}};
    if (!f.causa) return e;
    // Works on a copy, so the caller's failure keeps its cause and details; with both removed, the
    // wording is the bare sentence.
    Falha semCausa = f;
    semCausa.causa.reset();
    semCausa.detalhes.clear();
    const QString curto = TextoNucleo(TextoDaFalha(semCausa));
    const QString causa = TextoNucleo(TextoDaFalha(*f.causa));
    // With "A falhou" as the short text and "B" as the cause, the full text "A falhou: B" matches,
    // and mid(8 + 2) leaves "B" for detalhes. Whatever follows the cause goes along with it. An
    // empty short text is not split, as it would leave `texto` empty.
    if (!curto.isEmpty() && e.texto.startsWith(curto + QStringLiteral(": ") + causa)) {
        e.detalhes = e.texto.mid(curto.size() + 2);
        e.texto = curto;
    }
    return e;
}

}  // namespace tessivar::ui
