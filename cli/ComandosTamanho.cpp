// The commands that change a partition's size: grow and shrink.
#include <cstdio>

#include <fmt/format.h>

#include "cli/Comandos.h"
#include "cli/TextosCli.h"
#include "texto/Legivel.h"

namespace tessivar::cli {

namespace {

std::string Pedacos(const std::vector<PedacoApa>& pedacos) {
    std::string t;
    for (const PedacoApa& s : pedacos) t += fmt::format("{}{}", t.empty() ? "" : " + ", s.setores / 2048);
    return t + " MB";
}

// The partition named and the size asked, in bytes; null (the failure said) when the disk does
// not open, the partition is not there or the size is not a positive number of megabytes.
TParticao* ParticaoETamanho(Sessao& s, const std::string& particao, int64_t megabytes, int64_t& bytes) {
    TParticao* p = s.Aberta() ? s.Particao(particao) : nullptr;
    if (!p) return nullptr;
    if (megabytes > 0 && megabytes <= (INT64_MAX >> 20)) {
        bytes = megabytes << 20;
        return p;
    }
    s.Erro(Frase(TextoCli::TamanhoRuim, megabytes));
    return nullptr;
}

}  // namespace

int CmdGrow(const std::string& disco, const std::string& particao, int64_t megabytes) {
    Sessao s(disco, Acesso::LeituraEscrita);
    int64_t bytes = 0;
    TParticao* p = ParticaoETamanho(s, particao, megabytes, bytes);
    if (!p) return kFalha;
    const auto feito = s.Hdd().AumentarParticao(*p, bytes);
    if (!feito) return kFalha;
    std::fputs((Frase(TextoCli::Aumentada, Legivel(p->Nome()), feito->bytesAntes >> 20,
                      feito->bytesDepois >> 20, Pedacos(feito->novos)) +
                "\n")
                   .c_str(),
               stdout);
    if (feito->parada == ParadaAumento::Nenhuma) return kSucesso;
    // What was added stays; the rest did not fit.
    Falha parcial(Codigo::AumentoParcial);
    parcial.Particao(p->Nome())
        .Bytes(feito->bytesDepois - feito->bytesAntes)
        .BytesNecessarios(static_cast<uint64_t>(bytes));
    if (feito->motivoParada) parcial.Causa(*feito->motivoParada);
    s.Relato().Falhou(parcial);
    return kFalha;
}

int CmdShrink(const std::string& disco, const std::string& particao, int64_t megabytes) {
    Sessao s(disco, Acesso::LeituraEscrita);
    int64_t bytes = 0;
    TParticao* p = ParticaoETamanho(s, particao, megabytes, bytes);
    if (!p) return kFalha;
    const uint64_t antes = p->TamanhoTotal();
    const auto depois = s.Hdd().ReduzirParticao(*p, bytes);
    if (!depois) return kFalha;
    std::fputs((Frase(TextoCli::Reduzida, Legivel(p->Nome()), antes >> 20, *depois >> 20) + "\n").c_str(),
               stdout);
    return kSucesso;
}

}  // namespace tessivar::cli
