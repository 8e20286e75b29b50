/*
 * Writes failures, repair reports and check reports as JSON. What a failure writes is driven by
 * data: its code gives a list of field names, Valores splits it, and Campo finds the key for each
 * name and writes the value by its kind. FalhaSemTexto follows contexts, cause and details, and
 * FalhaEmJson wraps it and adds the text. The two report functions write members into an object
 * that the caller has already opened and must close, using FalhaEmJson and LugarEmJson for the
 * parts.
 */
#include "texto/FalhaJson.h"

#include <cassert>

#include "texto/Campos.h"
#include "texto/TextosFalha.h"
#include "texto/TextosVerificacao.h"

namespace tessivar {

namespace {

std::string_view NomeDaParte(Parte p) {
    switch (p) {
        case Parte::Nenhuma:
            return "none";
        case Parte::Estrutura:
            return "structures";
        case Parte::Registro:
            return "record";
        case Parte::Inode:
            return "inode";
        case Parte::Dados:
            return "data";
        case Parte::Descritor:
            return "descriptor";
    }
    return "none";
}

struct Chave {
    std::string_view campo, chave;
};
// Each field name here also needs a reader: TextoDoCampo, NumeroDoCampo or a branch in Campo. A
// row without one falls through to Campo's last branch. The keys are what readers of the JSON look
// up, so changing one changes the format.
constexpr Chave kChaves[] = {
    {"particao", "partition"},
    {"caminho", "path"},
    {"nome", "name"},
    {"arquivo", "file"},
    {"outro", "other"},
    {"motivo", "reason"},
    {"lista", "list"},
    {"setor", "sector"},
    {"zona", "zone"},
    {"ate", "last"},
    {"outroSetor", "other_sector"},
    {"outroAte", "other_last"},
    {"sub", "sub"},
    {"outraZona", "other_zone"},
    {"outraSub", "other_sub"},
    {"posicao", "position"},
    {"indice", "index"},
    {"bytes", "bytes"},
    {"bytesNecessarios", "bytes_needed"},
    {"bytesLivres", "bytes_free"},
    {"quantidade", "count"},
    {"outraQuantidade", "other_count"},
    {"tamanhos", "sizes"},
    {"maximo", "maximum"},
    {"valor", "value"},
    {"esperado", "expected"},
    {"modo", "mode"},
    {"erro", "errno"},
    {"parte", "part"},
    {"outraParte", "other_part"},
    // Who owns a zone: the structures, a part of the entry at `caminho`, or else of the inode at
    // (outraZona, outraSub); and the other owner, a part of the entry at `outro`.
    {"dono", "owner"},
    {"outroDono", "other_owner"},
};

// One field named in a code's (or a step's) list of values, under its key.
template <class Eu>
void Campo(EscritorJson& json, const ArgumentosFalha<Eu>& a, std::string_view campo) {
    // The key is looked up before anything is written: a name without one must leave no trace,
    // since a key with no value would break the object.
    const std::optional<std::string_view> chave = ChaveJsonDoCampo(campo);
    if (!chave) return;
    json.Chave(*chave);
    if (const std::string* texto = TextoDoCampo(a, campo)) {
        json.Bytes(*texto);
        return;
    }
    // A negative erro is written as 0; converted to unsigned, -1 would come out as
    // 18446744073709551615.
    const std::optional<uint64_t> numero =
        campo == "erro" ? std::optional<uint64_t>(a.erro < 0 ? 0 : a.erro) : NumeroDoCampo(a, campo);
    if (numero) {
        json.Valor(*numero);
    } else if (campo == "parte") {
        json.Valor(NomeDaParte(a.parte));
    } else if (campo == "outraParte") {
        json.Valor(NomeDaParte(a.outraParte));
    } else if (campo == "lista") {
        json.AbrirLista();
        for (const std::string& t : a.lista) json.Bytes(t);
        json.FecharLista();
    } else if (campo == "tamanhos") {
        json.AbrirLista();
        for (const uint64_t t : a.tamanhos) json.Valor(t);
        json.FecharLista();
    } else if (campo == "dono") {
        // The part is written even when nothing else is known. The path is preferred; without it
        // the inode's position identifies the owner, except for the structures, which have no
        // inode to point to. With part Inode, no path, outraZona 40 and outraSub 1, this gives
        // {"part":"inode","inode_zone":40,"inode_sub":1}.
        json.AbrirObjeto().Chave("part").Valor(NomeDaParte(a.parte));
        if (!a.caminho.empty())
            json.Chave("path").Bytes(a.caminho);
        else if (a.parte != Parte::Estrutura)
            json.Chave("inode_zone").Valor(a.outraZona).Chave("inode_sub").Valor(uint64_t{a.outraSub});
        json.FecharObjeto();
    } else {
        // The last name left with a key. Unlike the first owner, this one has no inode position to
        // fall back on, so without a path only its part is written.
        assert(campo == "outroDono");
        json.AbrirObjeto().Chave("part").Valor(NomeDaParte(a.outraParte));
        if (!a.outro.empty()) json.Chave("path").Bytes(a.outro);
        json.FecharObjeto();
    }
}

// The fields a list of values names ("particao caminho bytes"), each once.
template <class Eu>
void Valores(EscritorJson& json, const ArgumentosFalha<Eu>& a, std::string_view campos) {
    // The object is written even for an empty list, so "values" is present in each failure and
    // each context step.
    json.Chave("values").AbrirObjeto();
    while (!campos.empty()) {
        const size_t fim = campos.find(' ');
        const std::string_view campo = campos.substr(0, fim);
        if (!campo.empty()) Campo(json, a, campo);
        // The last name has no space after it, and npos + 1 would wrap to 0, remove nothing and
        // loop forever. For "nome bytes", the first pass removes 5 characters and the second the 5
        // that are left.
        campos.remove_prefix(fim == std::string_view::npos ? campos.size() : fim + 1);
    }
    json.FecharObjeto();
}

// Writes bare members, so the caller opens and closes the object. "code" and "values" are always
// there; "context", "cause" and "details" appear only when there is something in them.
void FalhaSemTexto(EscritorJson& json, const Falha& f) {
    json.Chave("code").Valor(NomeDoCodigo(f.codigo));
    Valores(json, f, ArgumentosDoCodigo(f.codigo));
    if (!f.contextos.empty()) {
        json.Chave("context").AbrirLista();
        for (const Contexto& c : f.contextos) {
            json.AbrirObjeto().Chave("step").Valor(NomeDaEtapa(c.etapa));
            Valores(json, c, ArgumentosDaEtapa(c.etapa));
            json.FecharObjeto();
        }
        json.FecharLista();
    }
    if (f.causa) {
        json.Chave("cause").AbrirObjeto();
        // The recursion ends at a failure with neither cause nor details. Nested failures get no
        // "text" of their own; only the one given to FalhaEmJson does.
        FalhaSemTexto(json, *f.causa);
        json.FecharObjeto();
    }
    if (!f.detalhes.empty()) {
        json.Chave("details").AbrirLista();
        for (const Falha& d : f.detalhes) {
            json.AbrirObjeto();
            FalhaSemTexto(json, d);
            json.FecharObjeto();
        }
        json.FecharLista();
    }
}

std::string_view NomeDoTipo(TipoLugar t) {
    switch (t) {
        case TipoLugar::Mapa:
            return "map";
        case TipoLugar::Setor:
            return "sectors";
        case TipoLugar::Particao:
            return "partition";
        case TipoLugar::Superbloco:
            return "superblock";
        case TipoLugar::DiarioPfs:
            return "log";
        case TipoLugar::Zonas:
            return "zones";
        case TipoLugar::Caminho:
            return "path";
    }
    return "map";
}

// The kind decides which keys follow, so a reader must look at "kind" first; the map has no other
// key.
void LugarEmJson(EscritorJson& json, const Lugar& l) {
    json.AbrirObjeto().Chave("kind").Valor(NomeDoTipo(l.tipo));
    switch (l.tipo) {
        case TipoLugar::Mapa:
            break;
        case TipoLugar::Setor:
            json.Chave("sector").Valor(l.setor).Chave("sectors").Valor(l.setores);
            if (!l.particao.empty()) json.Chave("partition").Bytes(l.particao);
            // For sectors, a sub of 0 is left out, while partitions and zones write it even when
            // 0. The uint64_t braces select the number overload of Valor: a narrower integer would
            // convert equally well to bool, and the call would be ambiguous.
            if (l.sub != 0) json.Chave("sub").Valor(uint64_t{l.sub});
            break;
        case TipoLugar::Particao:
            json.Chave("partition").Bytes(l.particao).Chave("sub").Valor(uint64_t{l.sub});
            break;
        case TipoLugar::Superbloco:
            json.Chave("partition").Bytes(l.particao);
            break;
        case TipoLugar::DiarioPfs:
            json.Chave("partition").Bytes(l.particao).Chave("zone").Valor(l.zona);
            break;
        case TipoLugar::Zonas:
            json.Chave("partition").Bytes(l.particao).Chave("sub").Valor(uint64_t{l.sub});
            json.Chave("zone").Valor(l.zona).Chave("zones").Valor(l.zonas);
            break;
        case TipoLugar::Caminho:
            json.Chave("partition").Bytes(l.particao).Chave("path").Bytes(l.caminho);
            break;
    }
    json.FecharObjeto();
}

std::string_view NomeDaGravidade(Gravidade g) {
    switch (g) {
        case Gravidade::Problema:
            return "problem";
        case Gravidade::Aviso:
            return "warning";
        case Gravidade::Nota:
            return "note";
    }
    return "problem";
}

}  // namespace

std::optional<std::string_view> ChaveJsonDoCampo(std::string_view campo) {
    for (const Chave& c : kChaves)
        if (c.campo == campo) return c.chave;
    return std::nullopt;
}

void FalhaEmJson(EscritorJson& json, const Falha& f, Idioma idioma) {
    json.AbrirObjeto();
    FalhaSemTexto(json, f);
    // The text goes through Valor, so invalid UTF-8 in it becomes U+FFFD; the exact bytes of a
    // name are found under "values".
    json.Chave("text").Valor(TextoDaFalha(f, idioma));
    json.FecharObjeto();
}

void ReparoEmJson(EscritorJson& json, const RelatorioReparo& r, Idioma idioma) {
    json.Chave("undo_file");
    if (r.desfazer.empty())
        json.Nulo();
    else
        json.Bytes(r.desfazer);
    json.Chave("repaired").Valor(r.Reparados());
    json.Chave("lines").AbrirLista();
    for (const LinhaReparo& l : r.linhas) {
        json.AbrirObjeto().Chave("repaired").Valor(l.reparado).Chave("place");
        LugarEmJson(json, l.lugar);
        json.Chave("done");
        FalhaEmJson(json, l.feito, idioma);
        // "found" is left out, not written as null, when the line carries no finding.
        if (l.achado) {
            json.Chave("found");
            FalhaEmJson(json, *l.achado, idioma);
        }
        json.Chave("text").Valor(LinhaDoReparo(l, idioma)).FecharObjeto();
    }
    json.FecharLista();
    // VerificacaoEmJson writes only members, so the object around them is opened and closed here.
    json.Chave("after").AbrirObjeto();
    VerificacaoEmJson(json, r.depois, idioma);
    json.FecharObjeto();
}

void VerificacaoEmJson(EscritorJson& json, const RelatorioVerificacao& r, Idioma idioma) {
    // A negative count is written as 0, since the cast alone would turn it into a huge number.
    json.Chave("partitions").Valor(uint64_t(r.particoes < 0 ? 0 : r.particoes));
    json.Chave("problems").Valor(r.Total());
    json.Chave("warnings").Valor(r.Contar(Gravidade::Aviso));
    json.Chave("notes").Valor(r.Contar(Gravidade::Nota));
    // Adds both counters of omitted entries, so the totals above can be larger than the number of
    // items in "findings".
    json.Chave("not_listed").Valor(r.omitidos + r.observacoesOmitidas);
    json.Chave("clean").Valor(r.Limpo());
    json.Chave("text").Valor(ResumoDaVerificacao(r, idioma));
    json.Chave("findings").AbrirLista();
    for (const Problema& p : r.problemas) {
        json.AbrirObjeto();
        json.Chave("rule").Valor(NomeDaRegra(p.regra)).Chave("severity").Valor(NomeDaGravidade(p.Peso()));
        json.Chave("place");
        LugarEmJson(json, p.lugar);
        json.Chave("found");
        FalhaEmJson(json, p.achado, idioma);
        json.Chave("text").Valor(LinhaDoProblema(p, idioma));
        json.FecharObjeto();
    }
    json.FecharLista();
}

}  // namespace tessivar
