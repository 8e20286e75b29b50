/*
 * Adds one PC file to a folder by handing the shared add routine a name cut from the path and a
 * callback that supplies the content; the overloads differ in who opens the file and whether a
 * failed add is reported.
 */
#include "pc/AdicaoPc.h"

#include "pc/OrigemPc.h"
#include "pfs/operacoes/FonteConteudo.h"
#include "pfs/operacoes/Adicao.h"
#include "pfs/particao/THDD.h"
#include "pfs/particao/TParticao.h"

namespace tessivar {

Status AdicionarArquivoPc(TPasta& pasta, const std::string& caminhoPc, Existente existente,
                          const Progresso& progresso) {
    // Left null, so the callback opens the file by its path.
    std::unique_ptr<FonteConteudo> nenhum;
    return AdicionarArquivoPc(pasta, caminhoPc, nenhum, existente, progresso);
}

Status AdicionarArquivoPc(TPasta& pasta, const std::string& caminhoPc, std::unique_ptr<FonteConteudo>& aberto,
                          Existente existente, const Progresso& progresso) {
    const ExclusaoDisco exclusao(pasta.Particao->Disco());
    const size_t barra = caminhoPc.find_last_of('/');
    // "/a/b.txt" gives "b.txt"; a path without a slash is the name itself.
    const std::string nome = barra == std::string::npos ? caminhoPc : caminhoPc.substr(barra + 1);
    const auto abrir = [&]() -> Resultado<std::unique_ptr<FonteConteudo>> {
        // The move empties the caller's pointer, so a later call, even from a repeated add, opens
        // the path afresh instead of resuming a partly read source.
        if (aberto) return std::move(aberto);
        return AbrirArquivoPc(caminhoPc);
    };
    return AdicionarArquivoDe(pasta, nome, abrir, existente, progresso);
}

Status AdicionarArquivo(TPasta& pasta, const std::string& caminhoPc, const Progresso& progresso,
                        Existente existente) {
    const ExclusaoDisco exclusao(pasta.Particao->Disco());
    // A refusal here returns before the reporting below.
    TS_PROPAGAR(pasta.Particao->PodeAlterar());
    if (auto s = AdicionarArquivoPc(pasta, caminhoPc, existente, progresso); !s)
        return pasta.Particao->Relatar(s.falha());
    return Ok();
}

}  // namespace tessivar
