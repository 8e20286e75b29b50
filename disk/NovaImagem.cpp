#include "disk/NovaImagem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "disk/ApaHeader.h"
#include "disk/DispositivoArquivo.h"

namespace tessivar {

Status InicializarMapa(Dispositivo& d) {
    constexpr uint32_t kSetoresMbr = 262144;
    if (d.Tamanho() < uint64_t{kSetoresMbr} * 512 * 2)
        return Falha{fmt::format("{} é pequeno demais para um disco de PS2", d.Nome())};
    ApaHeader h{};
    h.magic = kApaMagic;
    h.DefinirNome("__mbr");
    h.length = kSetoresMbr;
    h.type = 0x0001;
    h.created = PfsTimeAgora();
    ApaChecksum(h);
    TS_PROPAGAR(d.Gravar(0, BytesDe(h)));
    std::array<std::byte, 512> logApaLimpo{};  // sector 8: no logged headers
    TS_PROPAGAR(d.Gravar(8 * 512, logApaLimpo));
    return d.Descarregar();
}

Status CriarImagem(const std::string& caminho, uint64_t bytes) {
    if (bytes % 512 != 0) return Falha{"o tamanho da imagem deve ser um múltiplo de 512"};
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Falha{fmt::format("não foi possível criar {}: {}", caminho, std::strerror(errno))};
    const bool ok = ::ftruncate(fd, static_cast<off_t>(bytes)) == 0;
    ::close(fd);
    if (!ok) return Falha{fmt::format("não foi possível dar {} bytes a {}", bytes, caminho)};
    auto d = DispositivoArquivo::Abrir(caminho, Acesso::LeituraEscrita);
    if (!d) return d.falha();
    return InicializarMapa(**d);
}

}  // namespace tessivar
