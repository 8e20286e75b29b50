/*
 * Builds the checker's lines and summary from the inside out: place and finding become strings
 * first, then go as values into the template of the whole line. Partition names and paths pass
 * through Legivel on the way, while sectors, zones and counts go in as numbers, so that a template
 * can format them or choose a word that agrees. The overloads without a language use the one
 * chosen for the process.
 */
#include "texto/TextosVerificacao.h"

#include "texto/Legivel.h"
#include "texto/TextosFalha.h"
#include "texto/Valores.h"

namespace tessivar {

namespace {

std::string LugarDoSetor(const Lugar& l, Idioma idioma) {
    // The last sector, inclusive: setor 8 with setores 4 gives 11. A count of 0 or 1 leaves it
    // unused, as the place is then a single sector.
    const uint64_t ate = l.setor + l.setores - 1;
    std::string r;
    // The partition is named for a single sector only; the two range texts have no field for it.
    if (l.setores > 2)
        r = PreencherTermo(Termo::LugarSetores, idioma, {{"setor", l.setor}, {"ate", ate}});
    else if (l.setores == 2)
        r = PreencherTermo(Termo::LugarDoisSetores, idioma, {{"setor", l.setor}, {"ate", ate}});
    else if (l.particao.empty())
        r = PreencherTermo(Termo::LugarSetor, idioma, {{"setor", l.setor}});
    else
        r = PreencherTermo(Termo::LugarSetorNome, idioma,
                           {{"setor", l.setor}, {"particao", Legivel(l.particao)}});
    // A sub other than 0 wraps the finished sector text in a second template, as its "lugar".
    if (l.sub == 0) return r;
    return PreencherTermo(Termo::LugarSubDoSetor, idioma, {{"lugar", r}, {"sub", uint64_t{l.sub}}});
}

std::string LugarDasZonas(const Lugar& l, Idioma idioma) {
    const std::string particao = Legivel(l.particao);
    // A count of 0 reads as one zone, which also keeps the subtraction below from going under the
    // first zone.
    if (l.zonas <= 1)
        return PreencherTermo(Termo::LugarZona, idioma,
                              {{"particao", particao}, {"zona", l.zona}, {"sub", uint64_t{l.sub}}});
    // The end is inclusive: zona 700 with zonas 4 gives 703.
    return PreencherTermo(
        Termo::LugarZonas, idioma,
        {{"particao", particao}, {"zona", l.zona}, {"ate", l.zona + l.zonas - 1}, {"sub", uint64_t{l.sub}}});
}

// " Também: 1 aviso e 2 notas." when there are any.
std::string Observacoes(uint64_t avisos, uint64_t notas, uint64_t omitidas, Idioma idioma) {
    std::string t;
    if (avisos > 0) t = PreencherTermo(Termo::ResumoAvisos, idioma, {{"avisos", avisos}});
    if (notas > 0) {
        // The joining word goes in only after a warning count, so notes on their own do not begin
        // with it; the comma below follows the same rule.
        if (!t.empty()) t += PreencherTermo(Termo::ResumoE, idioma);
        t += PreencherTermo(Termo::ResumoNotas, idioma, {{"notas", notas}});
    }
    if (omitidas > 0) {
        if (!t.empty()) t += PreencherTermo(Termo::ResumoVirgula, idioma);
        t += PreencherTermo(Termo::ResumoNaoListados, idioma, {{"quantidade", omitidas}});
    }
    // With all three counts at 0 the result is empty, so the summary's "extra" leaves no trace.
    return t.empty() ? t : PreencherTermo(Termo::ResumoExtra, idioma, {{"lista", t}});
}

}  // namespace

std::string TextoDoLugar(const Lugar& l, Idioma idioma) {
    const std::string particao = Legivel(l.particao);
    switch (l.tipo) {
        case TipoLugar::Mapa:
            return PreencherTermo(Termo::LugarMapa, idioma);
        case TipoLugar::Setor:
            return LugarDoSetor(l, idioma);
        case TipoLugar::Particao:
            // Here a sub of 0 stands for the partition as a whole, and other values for one of its
            // pieces.
            if (l.sub == 0) return PreencherTermo(Termo::LugarParticao, idioma, {{"particao", particao}});
            return PreencherTermo(Termo::LugarPedaco, idioma,
                                  {{"particao", particao}, {"sub", uint64_t{l.sub}}});
        case TipoLugar::Superbloco:
            return PreencherTermo(Termo::LugarSuperbloco, idioma, {{"particao", particao}});
        case TipoLugar::DiarioPfs:
            return PreencherTermo(Termo::LugarDiarioPfs, idioma, {{"particao", particao}, {"zona", l.zona}});
        case TipoLugar::Zonas:
            return LugarDasZonas(l, idioma);
        // Leaves the switch for the return below, which also serves as the function's result for a
        // value outside the enum.
        case TipoLugar::Caminho:
            break;
    }
    return PreencherTermo(Termo::LugarCaminho, idioma,
                          {{"particao", particao}, {"caminho", Legivel(l.caminho)}});
}

std::string TextoDoAchado(const Problema& p, Idioma idioma) {
    return TextoDaFalha(p.achado, idioma);
}

std::string LinhaDoProblema(const Problema& p) {
    return LinhaDoProblema(p, IdiomaAtual());
}

std::string LinhaDoProblema(const Problema& p, Idioma idioma) {
    // The plain line is made first; a warning or a note then wraps it whole in its own template,
    // while a problem is returned without a prefix.
    const std::string linha =
        PreencherTermo(Termo::LinhaProblema, idioma,
                       {{"lugar", TextoDoLugar(p.lugar, idioma)}, {"achado", TextoDoAchado(p, idioma)}});
    switch (p.Peso()) {
        case Gravidade::Aviso:
            return PreencherTermo(Termo::LinhaAviso, idioma, {{"linha", linha}});
        case Gravidade::Nota:
            return PreencherTermo(Termo::LinhaNota, idioma, {{"linha", linha}});
        case Gravidade::Problema:
            break;
    }
    return linha;
}

std::string ResumoDaVerificacao(const RelatorioVerificacao& r) {
    return ResumoDaVerificacao(r, IdiomaAtual());
}

std::string ResumoDaVerificacao(const RelatorioVerificacao& r, Idioma idioma) {
    const std::string verificadas =
        PreencherTermo(Termo::ResumoVerificadas, idioma, {{"particoes", static_cast<uint64_t>(r.particoes)}});
    // Worked out before the cases part, because all three summaries, the clean one included, can
    // carry warnings and notes.
    const std::string extra =
        Observacoes(r.Contar(Gravidade::Aviso), r.Contar(Gravidade::Nota), r.observacoesOmitidas, idioma);
    if (r.Limpo())
        return PreencherTermo(Termo::ResumoLimpo, idioma, {{"verificadas", verificadas}, {"extra", extra}});
    if (r.Total() == 1)
        return PreencherTermo(Termo::ResumoUm, idioma, {{"verificadas", verificadas}, {"extra", extra}});
    // Only the text for several problems has a field for the omitted ones; it is filled with an
    // empty string when there are none.
    const std::string omitido =
        r.omitidos > 0 ? PreencherTermo(Termo::ResumoOmitidos, idioma, {{"omitidos", r.omitidos}})
                       : std::string();
    return PreencherTermo(
        Termo::ResumoVarios, idioma,
        {{"total", r.Total()}, {"omitido", omitido}, {"verificadas", verificadas}, {"extra", extra}});
}

std::string LinhaDoReparo(const LinhaReparo& l) {
    return LinhaDoReparo(l, IdiomaAtual());
}

std::string LinhaDoReparo(const LinhaReparo& l, Idioma idioma) {
    const std::string lugar = TextoDoLugar(l.lugar, idioma);
    // When the original finding is present, it is shown with "feito" as the reason and "reparado"
    // is not consulted.
    if (l.achado)
        return PreencherTermo(Termo::LinhaNaoReparadoAchado, idioma,
                              {{"lugar", lugar},
                               {"achado", TextoDaFalha(*l.achado, idioma)},
                               {"motivo", TextoDaFalha(l.feito, idioma)}});
    return PreencherTermo(l.reparado ? Termo::LinhaReparado : Termo::LinhaNaoReparado, idioma,
                          {{"lugar", lugar}, {"feito", TextoDaFalha(l.feito, idioma)}});
}

}  // namespace tessivar
